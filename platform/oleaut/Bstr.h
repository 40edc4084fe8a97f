// A BSTR: a UTF-16 string that may be null, which is not the same as empty.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::oleaut {

class Bstr {
public:
    // The null string.
    Bstr() = default;
    explicit Bstr(std::u16string text) : m_text(std::move(text)) {}
    explicit Bstr(std::u16string_view text) : m_text(std::u16string(text)) {}
    explicit Bstr(const char16_t* text) : m_text(std::u16string(text)) {}

    bool isNull() const { return !m_text.has_value(); }
    // The text; empty for the null string.
    std::u16string_view text() const;
    // Character count; 0 for the null string.
    std::size_t length() const { return text().size(); }

    friend bool operator==(const Bstr&, const Bstr&) = default;

private:
    std::optional<std::u16string> m_text;
};

}  // namespace platform::oleaut
