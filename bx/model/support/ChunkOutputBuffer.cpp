/*
 * Fills one fixed buffer and passes its content to the sink when it is full or flushed.
 */
#include "bx/model/support/ChunkOutputBuffer.h"

namespace bx {

ChunkOutputBuffer::ChunkOutputBuffer(Sink sink, std::size_t chunkBytes)
    : sink_(std::move(sink)), size_(chunkBytes == 0 ? 1 : chunkBytes),
      buffer_(std::make_unique_for_overwrite<char[]>(size_))
{
    setp(buffer_.get(), buffer_.get() + size_);
}

void ChunkOutputBuffer::flush()
{
    const std::size_t used = static_cast<std::size_t>(pptr() - pbase());
    // Reset before the sink runs: if it throws, the next flush does not send this piece again.
    setp(buffer_.get(), buffer_.get() + size_);
    if (used != 0)
        sink_(std::string_view(buffer_.get(), used));
}

ChunkOutputBuffer::int_type ChunkOutputBuffer::overflow(int_type c)
{
    flush();
    // With eof there is no character to store; otherwise the emptied buffer, at least 1 long, has
    // room for c.
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int ChunkOutputBuffer::sync()
{
    flush();
    return 0;
}

}  // namespace bx
