// The XML form read record by record: a small scanner finds where each record ends, TinyXML
// parses it, and the buffer moves on.
#include "bx/model/files/XmlRecordStream.h"

#include "bx/model/files/XmlLimits.h"
#include "bx/model/files/XmlSettings.h"
#include "bx/model/support/XmlTree.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <tinyxml.h>

namespace bx {

namespace {

constexpr std::size_t chunkBytes = std::size_t{1} << 20;
// The prolog must end within this many bytes.
constexpr std::size_t maxPrologBytes = std::size_t{1} << 16;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

[[noreturn]] void layoutError()
{
    throw XmlStreamLayoutError();
}

// Runs XmlLimits' checks on one piece of the document that starts `depth` levels down.
void checkPiece(std::string_view text, std::size_t depth)
{
    XmlLimits limits;
    if (depth >= limits.maxDepth)
        layoutError();
    limits.maxDepth -= depth;
    try {
        checkXmlLimits(text, limits);
    } catch (const std::runtime_error&) {
        layoutError();
    }
}

}  // namespace

XmlRecordStream::XmlRecordStream(Source source)
    : source_(std::move(source)),
      buffer_(std::make_unique_for_overwrite<char[]>(chunkBytes + 1)),
      capacity_(chunkBytes + 1),
      prolog_(std::make_unique<TiXmlDocument>()),
      piece_(std::make_unique<TiXmlDocument>())
{
    ensureXmlWhiteSpaceKept();
}

XmlRecordStream::~XmlRecordStream() = default;

bool XmlRecordStream::fill()
{
    if (atEnd_)
        return false;
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (capacity_ - 1 - end_ < chunkBytes / 2)
        grow(std::max(capacity_ * 2, end_ + chunkBytes + 1));
    char* const chunk = buffer_.get() + end_;
    std::size_t got = source_(chunk, capacity_ - 1 - end_);
    if (got == 0) {
        atEnd_ = true;
        return false;
    }
    if (std::memchr(chunk, '\0', got) != nullptr)
        layoutError();
    std::size_t from = 0;
    if (!started_) {
        started_ = true;
        if (got >= 3 && std::memcmp(chunk, "\xEF\xBB\xBF", 3) == 0)
            from = 3;
    }
    // CR LF and lone CR become LF, as for the whole-tree reader.
    std::size_t out = 0;
    for (std::size_t in = from; in < got; ++in) {
        const char c = chunk[in];
        if (dropLineFeed_) {
            dropLineFeed_ = false;
            if (c == '\n')
                continue;
        }
        if (c == '\r') {
            chunk[out++] = '\n';
            dropLineFeed_ = true;
        } else {
            chunk[out++] = c;
        }
    }
    end_ += out;
    return true;
}

void XmlRecordStream::grow(std::size_t capacity)
{
    auto larger = std::make_unique_for_overwrite<char[]>(capacity);
    std::memcpy(larger.get(), buffer_.get(), end_);
    buffer_ = std::move(larger);
    capacity_ = capacity;
}

bool XmlRecordStream::ensure(std::size_t bytes)
{
    while (end_ - begin_ < bytes)
        if (!fill())
            return false;
    return true;
}

void XmlRecordStream::skipSpace()
{
    for (;;) {
        while (begin_ < end_ && isSpace(buffer_[begin_]))
            ++begin_;
        if (begin_ < end_ || !fill())
            return;
    }
}

void XmlRecordStream::requireInside() const
{
    if (levels_.empty() || levels_.back().empty)
        layoutError();
}

const TiXmlDocument& XmlRecordStream::readProlog(const char* rootName)
{
    const std::string rootTag = std::string("<") + rootName + ">";
    std::size_t at = std::string_view::npos;
    while (at == std::string_view::npos) {
        at = std::string_view(buffer_.get(), end_).find(rootTag);
        if (at == std::string_view::npos && (end_ > maxPrologBytes || !fill()))
            layoutError();
    }
    const std::string text = std::string(buffer_.get(), at) + "<" + rootName + "/>";
    checkPiece(text, 0);
    prolog_->Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (prolog_->Error())
        layoutError();
    // The root must be the last node, and no other element before it.
    const TiXmlNode* last = prolog_->LastChild();
    if (last == nullptr || last->ToElement() == nullptr || last->ValueStr() != rootName)
        layoutError();
    for (const TiXmlNode* node = prolog_->FirstChild(); node != last; node = node->NextSibling())
        if (node->ToElement() != nullptr)
            layoutError();
    begin_ = at + rootTag.size();
    levels_.push_back({rootName, false});
    return *prolog_;
}

std::string XmlRecordStream::peekName()
{
    requireInside();
    skipSpace();
    if (!ensure(2) || buffer_[begin_] != '<')
        layoutError();
    if (buffer_[begin_ + 1] == '/')
        return {};
    std::size_t n = 1;
    while (ensure(n + 1) && isXmlNameChar(static_cast<unsigned char>(buffer_[begin_ + n])))
        ++n;
    if (n == 1 || !isXmlNameStart(static_cast<unsigned char>(buffer_[begin_ + 1])))
        layoutError();
    return std::string(buffer_.get() + begin_ + 1, n - 1);
}

std::size_t XmlRecordStream::recordLength()
{
    // Offsets from the cursor: the buffer may move while the record is read.
    std::size_t n = 0;
    std::size_t depth = 0;
    const auto at = [&](std::size_t k) {
        if (!ensure(k + 1))
            layoutError();
        return buffer_[begin_ + k];
    };
    for (;;) {
        if (at(n) != '<') {
            while (at(n) != '<')
                ++n;
            continue;
        }
        const char next = at(n + 1);
        if (next == '!' || next == '?')
            layoutError();
        const bool endTag = next == '/';
        char quote = 0;
        char previous = 0;
        for (++n;; ++n) {
            const char c = at(n);
            if (quote != 0) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = endTag ? (layoutError(), 0) : c;
            } else if (c == '>') {
                break;
            } else if (c == '<') {
                layoutError();
            }
            previous = c;
        }
        ++n;  // past '>'
        if (endTag) {
            if (depth == 0)
                layoutError();
            --depth;
        } else if (previous != '/') {
            ++depth;
        }
        if (depth == 0)
            return n;
    }
}

const TiXmlElement& XmlRecordStream::parse(std::size_t length, bool startTagOnly)
{
    if (startTagOnly) {
        // A copy, closed as an empty element: the buffer holds no room for the added '/'.
        std::string tag(buffer_.get() + begin_, length);
        if (tag.size() < 2 || tag[tag.size() - 2] != '/')
            tag.insert(tag.size() - 1, "/");
        return parseText(tag.c_str(), tag.size());
    }
    // The byte after the record is inside the buffer (fill keeps one spare); TinyXML stops at
    // the NUL put there. Past the data read, the buffer holds nothing to keep.
    char& after = buffer_[begin_ + length];
    const char saved = begin_ + length < end_ ? after : '\0';
    after = '\0';
    try {
        const TiXmlElement& element = parseText(buffer_.get() + begin_, length);
        after = saved;
        return element;
    } catch (...) {
        after = saved;
        throw;
    }
}

const TiXmlElement& XmlRecordStream::parseText(const char* text, std::size_t length)
{
    checkPiece(std::string_view(text, length), levels_.size());
    piece_->Clear();
    piece_->ClearError();
    auto* element = new TiXmlElement("");
    piece_->LinkEndChild(element);
    const char* stop = element->Parse(text, nullptr, TIXML_ENCODING_UTF8);
    if (piece_->Error() || stop != text + length)
        layoutError();
    return *element;
}

const TiXmlElement& XmlRecordStream::open(const char* name)
{
    if (peekName() != name)
        layoutError();
    std::size_t n = 1;
    char quote = 0;
    const auto at = [&](std::size_t k) {
        if (!ensure(k + 1))
            layoutError();
        return buffer_[begin_ + k];
    };
    for (;; ++n) {
        const char c = at(n);
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            break;
        } else if (c == '<') {
            layoutError();
        }
    }
    ++n;
    const bool empty = buffer_[begin_ + n - 2] == '/';
    const TiXmlElement& start = parse(n, true);
    begin_ += n;
    levels_.push_back({name, empty});
    return start;
}

const TiXmlElement& XmlRecordStream::record()
{
    if (peekName().empty())
        layoutError();
    const std::size_t length = recordLength();
    const TiXmlElement& element = parse(length, false);
    begin_ += length;
    return element;
}

const TiXmlElement& XmlRecordStream::record(const char* name)
{
    if (peekName() != name)
        layoutError();
    return record();
}

void XmlRecordStream::close()
{
    if (levels_.empty())
        layoutError();
    const Level level = levels_.back();
    levels_.pop_back();
    if (level.empty)
        return;
    skipSpace();
    const std::string endTag = "</" + level.name + ">";
    if (!ensure(endTag.size()) || std::string_view(buffer_.get() + begin_, endTag.size()) != endTag)
        layoutError();
    begin_ += endTag.size();
}

void XmlRecordStream::finish()
{
    if (!levels_.empty())
        layoutError();
    skipSpace();
    if (begin_ != end_ || fill())
        layoutError();
}

}  // namespace bx
