// The XML form read record by record: a small scanner finds where each record ends, TinyXML
// parses it, and the buffer moves on.
#include "bx/model/files/XmlRecordStream.h"

#include "bx/model/files/XmlLimits.h"
#include "bx/model/files/XmlSettings.h"
#include "bx/model/support/ThreadTeam.h"
#include "bx/model/support/XmlTree.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <tinyxml.h>

namespace bx {

namespace {

constexpr std::size_t chunkBytes = std::size_t{1} << 20;
// The team that parses ahead: past this many members the calling thread, which builds the model
// from the records, is the one that holds the load up.
constexpr int maxTeam = 8;
// A batch read ahead holds at most this many records.
constexpr std::size_t maxBatchRecords = 4096;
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

// XmlLimits' checks on one piece of the document that starts `depth` levels down.
bool withinLimits(std::string_view text, std::size_t depth)
{
    XmlLimits limits;
    if (depth >= limits.maxDepth)
        return false;
    limits.maxDepth -= depth;
    try {
        checkXmlLimits(text, limits);
    } catch (const std::runtime_error&) {
        return false;
    }
    return true;
}

// Parses the element of `length` bytes at `text`, NUL-terminated there, into `document`; null
// where the stream cannot take it.
const TiXmlElement* parseElement(TiXmlDocument& document, const char* text, std::size_t length, std::size_t depth)
{
    if (!withinLimits(std::string_view(text, length), depth))
        return nullptr;
    document.Clear();
    document.ClearError();
    auto* element = new TiXmlElement("");
    document.LinkEndChild(element);
    const char* stop = element->Parse(text, nullptr, TIXML_ENCODING_UTF8);
    return document.Error() || stop != text + length ? nullptr : element;
}

enum class Scan { done, more, bad };

// Walks the element at `text` (at its '<') through `size` bytes to its end: `length` and
// `depth` hold where the last whole tag ended and how deep it left the walk, so that a walk
// that needs more bytes goes on from there.
Scan scanElement(const char* text, std::size_t size, std::size_t& length, std::size_t& depth)
{
    for (;;) {
        std::size_t n = length;
        while (n < size && text[n] != '<')
            ++n;
        if (n + 1 >= size)
            return Scan::more;
        const char next = text[n + 1];
        if (next == '!' || next == '?')
            return Scan::bad;
        const bool endTag = next == '/';
        char quote = 0;
        char previous = 0;
        for (++n;; ++n) {
            if (n >= size)
                return Scan::more;
            const char c = text[n];
            if (quote != 0) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                if (endTag)
                    return Scan::bad;
                quote = c;
            } else if (c == '>') {
                break;
            } else if (c == '<') {
                return Scan::bad;
            }
            previous = c;
        }
        ++n;  // past '>'
        if (endTag) {
            if (depth == 0)
                return Scan::bad;
            --depth;
        } else if (previous != '/') {
            ++depth;
        }
        length = n;
        if (depth == 0)
            return Scan::done;
    }
}

// The length of the name at `text` (after its '<') within `size` bytes, as peekName reads it;
// 0 where it is no name or may go on past `size`.
std::size_t nameLength(const char* text, std::size_t size)
{
    if (size == 0 || !isXmlNameStart(static_cast<unsigned char>(text[0])))
        return 0;
    std::size_t n = 1;
    while (n < size && isXmlNameChar(static_cast<unsigned char>(text[n])))
        ++n;
    return n < size ? n : 0;
}

}  // namespace

XmlRecordStream::XmlRecordStream(Source source, std::size_t batchBytes)
    : source_(std::move(source)),
      buffer_(std::make_unique_for_overwrite<char[]>(chunkBytes + 1)),
      capacity_(chunkBytes + 1),
      prolog_(std::make_unique<TiXmlDocument>()),
      piece_(std::make_unique<TiXmlDocument>()),
      batchBytes_(std::max<std::size_t>(batchBytes, 1))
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
    // CR LF and lone CR become LF, as for the whole-tree reader; up to the first CR the chunk
    // only moves over the mark.
    std::size_t in = from;
    if (!dropLineFeed_) {
        const void* cr = std::memchr(chunk + from, '\r', got - from);
        in = cr != nullptr ? static_cast<std::size_t>(static_cast<const char*>(cr) - chunk) : got;
        if (from > 0)
            std::memmove(chunk, chunk + from, in - from);
    }
    std::size_t out = in - from;
    for (; in < got; ++in) {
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
    dropAhead();
    const std::string rootTag = std::string("<") + rootName + ">";
    std::size_t at = std::string_view::npos;
    while (at == std::string_view::npos) {
        at = std::string_view(buffer_.get(), end_).find(rootTag);
        if (at == std::string_view::npos && (end_ > maxPrologBytes || !fill()))
            layoutError();
    }
    const std::string text = std::string(buffer_.get(), at) + "<" + rootName + "/>";
    if (!withinLimits(text, 0))
        layoutError();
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
    if (ahead_ < aheadEnd_)
        return std::string(aheads_[ahead_].name);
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
    std::size_t length = 0;
    std::size_t depth = 0;
    for (;;) {
        switch (scanElement(buffer_.get() + begin_, end_ - begin_, length, depth)) {
        case Scan::done:
            return length;
        case Scan::bad:
            layoutError();
        case Scan::more:
            if (!fill())
                layoutError();
        }
    }
}

void XmlRecordStream::readAhead()
{
    dropAhead();
    while (end_ - begin_ < batchBytes_ && fill()) {
    }
    if (end_ - begin_ < batchBytes_)
        return;  // the rest is read on this thread
    const std::size_t count = findAhead();
    if (count > 1)
        parseAhead(count);
}

std::size_t XmlRecordStream::findAhead()
{
    std::size_t count = 0;
    std::size_t at = begin_;
    while (at - begin_ < batchBytes_ && count < maxBatchRecords) {
        const std::size_t previousEnd = at;
        while (at < end_ && isSpace(buffer_[at]))
            ++at;
        // Each record needs the byte after it for its NUL: one of the white space before the next.
        if (count > 0 && at == previousEnd)
            break;
        if (at + 1 >= end_ || buffer_[at] != '<')
            break;
        const std::size_t name = nameLength(buffer_.get() + at + 1, end_ - at - 1);
        if (name == 0)
            break;
        std::size_t length = 0;
        std::size_t depth = 0;
        if (scanElement(buffer_.get() + at, end_ - at, length, depth) != Scan::done)
            break;
        if (count == aheads_.size())
            aheads_.emplace_back().document = std::make_unique<TiXmlDocument>();
        Ahead& ahead = aheads_[count++];
        ahead.start = at;
        ahead.length = length;
        ahead.name = std::string_view(buffer_.get() + at + 1, name);
        at += length;
    }
    return count;
}

void XmlRecordStream::parseAhead(std::size_t count)
{
    if (!team_)
        team_ = std::make_unique<ThreadTeam>(std::min(ThreadTeam::usableCores(), maxTeam));
    // The byte after each record becomes its NUL while the batch is parsed.
    std::vector<char> saved(count);
    for (std::size_t i = 0; i < count; ++i) {
        char& after = buffer_[aheads_[i].start + aheads_[i].length];
        saved[i] = aheads_[i].start + aheads_[i].length < end_ ? after : '\0';
        after = '\0';
    }
    const std::size_t depth = levels_.size();
    try {
        team_->forRanges(ThreadTeam::fixedRanges(count, 16), 0, [&](std::size_t from, std::size_t to, int) {
            for (std::size_t i = from; i < to; ++i) {
                Ahead& ahead = aheads_[i];
                ahead.element = parseElement(*ahead.document, buffer_.get() + ahead.start, ahead.length, depth);
            }
        });
    } catch (...) {
        for (std::size_t i = 0; i < count; ++i)
            buffer_[aheads_[i].start + aheads_[i].length] = saved[i];
        throw;
    }
    for (std::size_t i = 0; i < count; ++i)
        buffer_[aheads_[i].start + aheads_[i].length] = saved[i];
    aheadEnd_ = count;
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
    const TiXmlElement* element = parseElement(*piece_, text, length, levels_.size());
    if (element == nullptr)
        layoutError();
    return *element;
}

const TiXmlElement& XmlRecordStream::open(const char* name)
{
    dropAhead();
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
    requireInside();
    if (ahead_ == aheadEnd_)
        readAhead();
    if (ahead_ < aheadEnd_) {
        const Ahead& ahead = aheads_[ahead_++];
        if (ahead.element == nullptr)
            layoutError();
        begin_ = ahead.start + ahead.length;
        return *ahead.element;
    }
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
    dropAhead();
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
    dropAhead();
    if (!levels_.empty())
        layoutError();
    skipSpace();
    if (begin_ != end_ || fill())
        layoutError();
}

}  // namespace bx
