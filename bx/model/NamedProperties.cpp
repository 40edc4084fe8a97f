#include "bx/model/NamedProperties.h"

namespace bx {

_I1 currentComponentNumber;

}  // namespace bx
