// A non-recursive walk over XML text that follows the way TinyXML reads it, measuring the
// element nesting and the attributes per element before TinyXML's recursive parser runs.
#include "bx/model/files/XmlLimits.h"

#include "bx/model/support/XmlTree.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utf8.h>

namespace bx {

namespace {

bool isSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

unsigned char lower(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

class Scanner {
public:
    Scanner(std::string_view text, const XmlLimits& limits)
        : begin_(text.data()),
          p_(text.data()),
          end_(text.data() + text.size()),
          limits_(limits)
    {
    }

    // Walks the document; returns normally when TinyXML would read it to its end or stop with
    // an error of its own, within the limits.
    void run()
    {
        if (!document())
            checkTail();
    }

private:
    // --- Document and nodes; false where TinyXML stops with an error. ---

    bool document()
    {
        skipSpace();
        while (p_ < end_) {
            if (*p_ != '<')
                return true;  // TinyXML ends the document at text outside the root
            if (!node())
                return false;
            skipSpace();
        }
        return true;
    }

    // One node at '<', as TinyXML's node identification chooses it. An element's content is
    // walked here as well, with `depth_` in place of TinyXML's recursion.
    bool node()
    {
        if (startsWithNoCase("<?xml"))
            return declaration();
        if (startsWith("<!--"))
            return skipPast("-->", 4, false);
        if (startsWith("<![CDATA["))
            return skipPast("]]>", 9, true);
        if (p_ + 1 < end_ && isXmlNameStart(static_cast<unsigned char>(p_[1])))
            return element();
        skipToAfter('>');  // "<!DOCTYPE ..>", "<?target ..>" and other markup
        return true;
    }

    // Comments and CDATA end at the first terminator; `needMore`: TinyXML fails when nothing
    // follows the terminator.
    bool skipPast(std::string_view terminator, std::size_t openLength, bool needMore)
    {
        const std::string_view rest(p_ + openLength, static_cast<std::size_t>(end_ - p_) - openLength);
        const std::size_t found = rest.find(terminator);
        if (found == std::string_view::npos) {
            p_ = end_;
            return !needMore;
        }
        p_ = rest.data() + found + terminator.size();
        return !needMore || p_ < end_;
    }

    void skipToAfter(char c)
    {
        while (p_ < end_ && *p_ != c)
            ++p_;
        if (p_ < end_)
            ++p_;
    }

    bool declaration()
    {
        p_ += 5;
        while (p_ < end_) {
            if (*p_ == '>') {
                ++p_;
                return true;
            }
            skipSpace();
            if (startsWithNoCase("version") || startsWithNoCase("encoding") || startsWithNoCase("standalone")) {
                if (!attribute())
                    return false;
            } else {
                while (p_ < end_ && *p_ != '>' && !isSpace(static_cast<unsigned char>(*p_)))
                    ++p_;
            }
        }
        return false;
    }

    // An element from its '<' to the end of its last descendant's closing tag.
    bool element()
    {
        const std::size_t base = depth_;
        if (!openTag())
            return false;
        while (depth_ > base) {
            skipSpace();
            if (p_ >= end_)
                return false;  // the closing tag is missing
            if (*p_ != '<') {
                if (!skipText())
                    return false;
            } else if (startsWith("</")) {
                if (!closeTag())
                    return false;
            } else if (p_ + 1 >= end_ || !isXmlNameStart(static_cast<unsigned char>(p_[1]))) {
                if (!node())
                    return false;
            } else if (!openTag()) {
                return false;
            }
        }
        return true;
    }

    // "<name attributes>" enters the element (one level deeper), "<name attributes/>" does not.
    bool openTag()
    {
        if (depth_ + 1 > limits_.maxDepth)
            throw std::runtime_error("XML elements nest deeper than " + std::to_string(limits_.maxDepth) + " levels");
        ++p_;
        skipSpace();
        if (!readName())
            return false;
        std::size_t attributes = 0;
        for (;;) {
            skipSpace();
            if (p_ >= end_)
                return false;
            if (*p_ == '/') {
                ++p_;
                if (p_ >= end_ || *p_ != '>')
                    return false;
                ++p_;
                return true;
            }
            if (*p_ == '>') {
                ++p_;
                ++depth_;
                return true;
            }
            if (++attributes > limits_.maxAttributes)
                throw std::runtime_error("An XML element has more than " + std::to_string(limits_.maxAttributes) +
                                         " attributes");
            if (!attribute() || p_ >= end_)
                return false;
        }
    }

    // "</name" + blanks + ">"; TinyXML fails unless the name is the element's own, so the name
    // need not be compared here: after a mismatch TinyXML reads no further.
    bool closeTag()
    {
        p_ += 2;
        while (p_ < end_ && isXmlNameChar(static_cast<unsigned char>(*p_)))
            ++p_;
        skipSpace();
        if (p_ >= end_ || *p_ != '>')
            return false;
        ++p_;
        --depth_;
        return true;
    }

    // Text runs to the next '<'; TinyXML fails when there is none.
    bool skipText()
    {
        while (p_ < end_ && *p_ != '<')
            ++p_;
        return p_ < end_;
    }

    // name, blanks, '=', blanks, then a quoted value or a bare one.
    bool attribute()
    {
        skipSpace();
        if (!readName() || p_ >= end_)
            return false;
        skipSpace();
        if (p_ >= end_ || *p_ != '=')
            return false;
        ++p_;
        skipSpace();
        if (p_ >= end_)
            return false;
        const char quote = *p_;
        if (quote == '"' || quote == '\'') {
            ++p_;
            while (p_ < end_ && *p_ != quote)
                ++p_;
            if (p_ >= end_)
                return false;
            ++p_;
            return p_ < end_;
        }
        while (p_ < end_ && !isSpace(static_cast<unsigned char>(*p_)) && *p_ != '/' && *p_ != '>') {
            if (*p_ == '"' || *p_ == '\'')
                return false;
            ++p_;
        }
        return true;
    }

    bool readName()
    {
        if (p_ >= end_ || !isXmlNameStart(static_cast<unsigned char>(*p_)))
            return false;
        while (p_ < end_ && isXmlNameChar(static_cast<unsigned char>(*p_)))
            ++p_;
        return true;
    }

    // --- Helpers. ---

    // White space, and the three byte-order-mark-like sequences that TinyXML skips with it.
    void skipSpace()
    {
        while (p_ < end_) {
            if (end_ - p_ >= 3 && static_cast<unsigned char>(p_[0]) == 0xEF) {
                const auto second = static_cast<unsigned char>(p_[1]);
                const auto third = static_cast<unsigned char>(p_[2]);
                if ((second == 0xBB && third == 0xBF) || (second == 0xBF && (third == 0xBE || third == 0xBF))) {
                    p_ += 3;
                    continue;
                }
            }
            if (!isSpace(static_cast<unsigned char>(*p_)))
                return;
            ++p_;
        }
    }

    bool startsWith(std::string_view prefix) const
    {
        return static_cast<std::size_t>(end_ - p_) >= prefix.size() && std::string_view(p_, prefix.size()) == prefix;
    }

    bool startsWithNoCase(std::string_view prefix) const
    {
        if (static_cast<std::size_t>(end_ - p_) < prefix.size())
            return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (lower(static_cast<unsigned char>(p_[i])) != lower(static_cast<unsigned char>(prefix[i])))
                return false;
        return true;
    }

    // Where this walk ends with an error, TinyXML should stop too. Should the two readings
    // part ways there, TinyXML could still not nest deeper than every element start left.
    void checkTail() const
    {
        std::size_t starts = 0;
        for (const char* q = p_; q + 1 < end_; ++q)
            if (*q == '<' && isXmlNameStart(static_cast<unsigned char>(q[1])))
                ++starts;
        if (depth_ + starts > limits_.maxDepth)
            throw std::runtime_error("XML text is not well-formed near byte " + std::to_string(p_ - begin_));
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    const XmlLimits& limits_;
    std::size_t depth_ = 0;
};

// The first byte that is not part of valid UTF-8, or the end. Runs of ASCII are skipped eight bytes
// at a time; a byte below 0x80 never belongs to a longer sequence, so each run of other bytes is
// valid on its own exactly when the whole text is.
const char* firstInvalidUtf8(const char* begin, const char* end)
{
    const char* p = begin;
    while (p != end) {
        std::uint64_t word = 0;
        while (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080ull) == 0))
            p += 8;
        while (p != end && static_cast<unsigned char>(*p) < 0x80)
            ++p;
        const char* run = p;
        while (p != end && static_cast<unsigned char>(*p) >= 0x80)
            ++p;
        if (const char* invalid = utf8::find_invalid(run, p); invalid != p)
            return invalid;
    }
    return end;
}

}  // namespace

void checkXmlLimits(std::string_view text, const XmlLimits& limits)
{
    if (text.size() > limits.maxBytes)
        throw std::runtime_error("XML text is larger than " + std::to_string(limits.maxBytes) + " bytes");
    text = text.substr(0, text.find('\0'));
    const char* const invalid = firstInvalidUtf8(text.data(), text.data() + text.size());
    if (invalid != text.data() + text.size())
        throw std::runtime_error("XML text is not valid UTF-8 at byte " + std::to_string(invalid - text.data()));
    Scanner(text, limits).run();
}

}  // namespace bx
