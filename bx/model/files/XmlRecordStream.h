// bx::XmlRecordStream: the XML form read one record at a time through a bounded buffer.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

namespace bx {

class ThreadTeam;

// Reads a document laid out as this program prints it: a prolog of nodes without elements, then
// containers (an element's start tag, its child records or containers, its end tag) with only
// white space between them. Each record is parsed whole by TinyXML's own element parser and is
// dropped when the next is read; a record larger than the buffer makes the buffer grow.
//
// The stream accepts only what it can read exactly as the whole-tree parse would: a byte-order
// mark and CR LF line ends are taken as the whole-tree reader takes them, and anything else out
// of that layout (comments or text between records, a NUL, an element deeper or with more
// attributes than XmlLimits allows, invalid UTF-8, a TinyXML error) raises XmlStreamLayoutError.
//
// Where at least `batchBytes` of input are left, the records that follow in the buffer are
// parsed ahead, a batch of about that size at a time, on a team of threads; each is handed out
// (or its error raised) when its turn comes, as if it were parsed then.
class XmlRecordStream {
public:
    // Fills `buffer` with up to `size` bytes; returns 0 at the end of the input.
    using Source = std::function<std::size_t(char* buffer, std::size_t size)>;

    static constexpr std::size_t defaultBatchBytes = std::size_t{1} << 20;

    explicit XmlRecordStream(Source source, std::size_t batchBytes = defaultBatchBytes);
    ~XmlRecordStream();

    XmlRecordStream(const XmlRecordStream&) = delete;
    XmlRecordStream& operator=(const XmlRecordStream&) = delete;

    // The document's nodes before the root element `rootName`, with that element (empty) as
    // their last child; enters the root. Call once, first.
    const TiXmlDocument& readProlog(const char* rootName);

    // The next child of the current container, which must be an element called `name`; enters
    // it and returns its start tag (the element with its attributes only).
    const TiXmlElement& open(const char* name);
    // The name of the next child element, or empty at the current container's end tag.
    std::string peekName();
    // The next child element, parsed whole; valid until the next call.
    const TiXmlElement& record();
    // The same, where the element must be called `name`.
    const TiXmlElement& record(const char* name);
    // Reads the current container's end tag and leaves it.
    void close();
    // After the root's end tag: only white space may follow.
    void finish();

private:
    bool fill();  // reads more input after the end of the buffer; false at the end
    void grow(std::size_t capacity);  // keeps the data read
    bool ensure(std::size_t bytes);  // at least `bytes` bytes from the cursor, unless the input ends
    void skipSpace();
    std::size_t recordLength();  // the next element's length in bytes, from the cursor
    const TiXmlElement& parse(std::size_t length, bool startTagOnly);
    const TiXmlElement& parseText(const char* text, std::size_t length);  // NUL-terminated at `length`
    void requireInside() const;
    // A record parsed ahead, at [start, start + length) of the buffer; null where it failed.
    struct Ahead {
        std::size_t start = 0;
        std::size_t length = 0;
        std::string_view name;
        std::unique_ptr<TiXmlDocument> document;
        const TiXmlElement* element = nullptr;
    };
    void readAhead();   // parses the records that follow the cursor, where there are enough
    std::size_t findAhead();  // the records that follow in the buffer, up to batchBytes; their count
    void parseAhead(std::size_t count);
    void dropAhead() { ahead_ = aheadEnd_ = 0; }

    Source source_;
    // Not cleared: only the data read, [0, end_), is ever looked at. One byte more than the
    // data can take, for the NUL after a record.
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_;
    std::size_t begin_ = 0;  // the cursor
    std::size_t end_ = 0;    // the end of the data read
    bool atEnd_ = false;
    bool started_ = false;
    bool dropLineFeed_ = false;  // the last chunk ended in a carriage return
    struct Level {
        std::string name;
        bool empty;
    };
    std::vector<Level> levels_;
    std::unique_ptr<TiXmlDocument> prolog_;
    std::unique_ptr<TiXmlDocument> piece_;
    std::size_t batchBytes_;
    std::vector<Ahead> aheads_;
    std::size_t ahead_ = 0;     // the next record parsed ahead
    std::size_t aheadEnd_ = 0;  // after the last
    std::unique_ptr<ThreadTeam> team_;  // made for the first batch
};

// Raised for input outside the layout the stream reads.
class XmlStreamLayoutError : public std::exception {
public:
    const char* what() const noexcept override { return "The XML text is not laid out as this program writes it"; }
};

}  // namespace bx
