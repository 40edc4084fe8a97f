/*
 * Shortens long text for messages without splitting a UTF-8 character.
 */
#include "bx/model/support/MessageText.h"

namespace bx {

std::string boundedText(std::string_view text)
{
    // Characters never outnumber bytes, so no count is needed here.
    if (text.size() <= maxQuotedCharacters)
        return std::string(text);
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        // At character 201, i is its first byte, so the cut falls before it.
        if (!continuation && ++characters > maxQuotedCharacters)
            return std::string(text.substr(0, i)) + "\xE2\x80\xA6";
    }
    return std::string(text);
}

}  // namespace bx
