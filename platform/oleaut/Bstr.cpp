/*
 * Views the held text without copying, so the view must not outlive the Bstr.
 */
#include "platform/oleaut/Bstr.h"

namespace platform::oleaut {

std::u16string_view Bstr::text() const
{
    return m_text ? std::u16string_view(*m_text) : std::u16string_view();
}

}  // namespace platform::oleaut
