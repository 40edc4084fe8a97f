// bx::resetPerVertex: sizes a layout pass's per-vertex working arrays to the vertex count.
#pragma once

#include <cstddef>

namespace bx {

// Every array becomes n value-initialised (zero) entries.
template <class... Arrays> void resetPerVertex(std::size_t n, Arrays&... arrays)
{
    (arrays.assign(n, typename Arrays::value_type{}), ...);
}

}  // namespace bx
