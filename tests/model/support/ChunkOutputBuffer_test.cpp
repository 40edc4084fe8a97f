// The stream buffer that hands a text on in pieces: every character arrives once, in order, in
// pieces no larger than the chunk, and a failing sink fails the stream that writes.
#include "bx/model/support/ChunkOutputBuffer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(ChunkOutputBuffer, HandsOnEveryCharacterInPiecesOfAtMostTheChunk)
{
    const struct {
        std::size_t chunk;
        std::string text;
    } cases[] = {
        {3, ""}, {3, "a"}, {3, "abc"}, {3, "abcdefg"}, {1, "xyz"}, {4096, std::string(10000, 'q')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "chunk " << c.chunk << ", " << c.text.size() << " characters");
        std::vector<std::string> pieces;
        bx::ChunkOutputBuffer buffer([&](std::string_view piece) { pieces.emplace_back(piece); }, c.chunk);
        std::ostream out(&buffer);
        // Both single characters and blocks.
        for (std::size_t i = 0; i < c.text.size(); i += 2) {
            out.put(c.text[i]);
            out << c.text.substr(i + 1, 1);
        }
        buffer.flush();
        std::string joined;
        for (const std::string& piece : pieces) {
            EXPECT_FALSE(piece.empty());
            EXPECT_LE(piece.size(), c.chunk);
            joined += piece;
        }
        EXPECT_EQ(joined, c.text);
    }
}

TEST(ChunkOutputBuffer, AFailingSinkFailsTheWritingStream)
{
    bx::ChunkOutputBuffer buffer([](std::string_view) { throw std::runtime_error("disk full"); }, 2);
    std::ostream out(&buffer);
    out.exceptions(std::ios::badbit);
    try {
        out << "abcdef";
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "disk full");
    }
}

}  // namespace
