#include "bx/model/values/NamedProperties.h"

namespace bx {

_I1 currentComponentNumber;

}  // namespace bx
