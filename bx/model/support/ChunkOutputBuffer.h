// A stream buffer that hands what is written to it on in pieces, so that a long text is never
// held whole.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <streambuf>
#include <string_view>

namespace bx {

// Collects up to `chunkBytes` characters, then hands them to `sink`; flush (or sync) hands over
// the rest. An exception from the sink passes through the stream that writes (set its exception
// mask to badbit to see it there).
class ChunkOutputBuffer : public std::streambuf {
public:
    using Sink = std::function<void(std::string_view piece)>;
    explicit ChunkOutputBuffer(Sink sink, std::size_t chunkBytes = std::size_t{1} << 20);
    ChunkOutputBuffer(const ChunkOutputBuffer&) = delete;
    ChunkOutputBuffer& operator=(const ChunkOutputBuffer&) = delete;

    // Hands what is collected to the sink.
    void flush();

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    Sink sink_;
    std::size_t size_;
    std::unique_ptr<char[]> buffer_;
};

}  // namespace bx
