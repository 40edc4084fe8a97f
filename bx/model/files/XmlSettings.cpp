/*
 * Turns white-space condensing off once per process, even when several threads call together.
 */
#include "bx/model/files/XmlSettings.h"

#include <mutex>
#include <tinyxml.h>

namespace bx {

void ensureXmlWhiteSpaceKept()
{
    static std::once_flag once;
    std::call_once(once, [] { TiXmlBase::SetCondenseWhiteSpace(false); });
}

}  // namespace bx
