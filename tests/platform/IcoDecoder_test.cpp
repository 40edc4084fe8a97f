/*
 * Decodes icon images and whole icon files built by the fixtures, then compares pixels, alpha and
 * chosen sizes with hand-worked values. Single images go through decodeDibIcon, files with a
 * directory through decodeIco, and the alpha rule is also checked on its own through
 * hasAlphaChannel. Malformed input is made by cutting or patching a good file and has to raise
 * std::runtime_error.
 */
#include "tests/platform/IconFixtures.h"

#include "platform/shell/core/IcoDecoder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using bx::platform::ArgbImage;
using fixtures::Bytes;

// A 3 x 2 image: checked colours, the top right pixel masked.
fixtures::Dib checkedDib(int bitCount)
{
    fixtures::Dib d;
    d.width = 3;
    d.height = 2;
    d.bitCount = bitCount;
    if (bitCount <= 8) {
        // At 1 bit only two colours may remain, because a palette larger than the depth allows is
        // refused.
        d.palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
        if (bitCount == 1)
            d.palette.resize(2);
        // Neighbouring pixels get different indices, so a shifted or flipped row shows up. Pixel
        // (2, 1) has index 3 at 4 or 8 bits and index 1 at 1 bit.
        d.pixel = [bitCount](int x, int y) { return static_cast<std::uint32_t>((x + y) % (bitCount == 1 ? 2 : 4)); };
    } else {
        // The colour carries its own position, x in red and y in green: pixel (2, 1) is
        // 0xFF020107.
        d.pixel = [](int x, int y) { return 0xFF000000u | (static_cast<std::uint32_t>(x) << 16) | (y << 8) | 7; };
    }
    d.masked = [](int x, int y) { return x == 2 && y == 0; };
    return d;
}

std::uint32_t expectedChecked(int bitCount, int x, int y)
{
    // A masked pixel loses its alpha but keeps its colour. Here (2 + 0) % 4 picks palette entry 2,
    // green; at 1 bit, 2 % 2 picks entry 0, black; in true colour x = 2 and y = 0 give 0x020007.
    if (x == 2 && y == 0)
        return bitCount <= 8 ? 0x00000000u | (bitCount == 1 ? 0u : 0x00FF00u) : 0x00020007u;
    if (bitCount <= 8) {
        static const std::uint32_t palette[] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
        return 0xFF000000u | palette[(x + y) % (bitCount == 1 ? 2 : 4)];
    }
    return 0xFF000000u | (static_cast<std::uint32_t>(x) << 16) | (y << 8) | 7;
}

TEST(IcoDecoder, DecodesEveryDepthWithItsMask)
{
    // Three pixels do not fill a row at 1, 4, 8 or 24 bits, so row padding is exercised too. In
    // the 32-bit image each alpha is 255, which leaves transparency to the mask.
    for (int bitCount : {1, 4, 8, 24, 32}) {
        SCOPED_TRACE(bitCount);
        const ArgbImage image = bx::platform::decodeDibIcon(fixtures::makeDib(checkedDib(bitCount)));
        ASSERT_EQ(image.width, 3);
        ASSERT_EQ(image.height, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(image.at(x, y), expectedChecked(bitCount, x, y)) << x << "," << y;
    }
}

TEST(IcoDecoder, ThirtyTwoBitAlphaFollowsTheAlphaRule)
{
    struct Case {
        const char* what;
        std::uint32_t first, second;  // alpha of pixel 0 and of the others
        std::uint32_t expectFirst, expectSecond;
    };
    // Pixel 1 is masked in every case.
    const Case cases[] = {
        {"partial alpha is kept", 0x80, 0xFF, 0x80, 0xFF},
        {"both 0 and 255 are kept", 0x00, 0xFF, 0x00, 0xFF},
        {"all 255: the mask decides", 0xFF, 0xFF, 0xFF, 0xFF},
        {"all 0: the mask decides", 0x00, 0x00, 0xFF, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::Dib d;
        d.width = 2;
        d.height = 1;
        // Both pixels share the colour 0x123456, so the last check can tell that masking clears
        // the alpha and leaves the colour alone.
        d.pixel = [&](int x, int) { return ((x == 0 ? c.first : c.second) << 24) | 0x123456u; };
        d.masked = [](int x, int) { return x == 1; };
        const ArgbImage image = bx::platform::decodeDibIcon(fixtures::makeDib(d));
        EXPECT_EQ(image.at(0, 0) >> 24, c.expectFirst);
        // Differing alphas mean the image carries real transparency and the mask is ignored: with
        // 0x80 and 0xFF, the masked pixel 1 stays at 0xFF. Equal alphas of 0 or 255 hand the
        // decision to the mask, so pixel 0 becomes 0xFF and pixel 1 becomes 0.
        const bool keptAlpha = c.first != c.second;
        EXPECT_EQ(image.at(1, 0) >> 24, keptAlpha ? c.expectSecond : 0u);
        EXPECT_EQ(image.at(1, 0) & 0xFFFFFFu, 0x123456u);
    }
}

TEST(IcoDecoder, ThirtyTwoBitImageWithoutMaskIsAccepted)
{
    fixtures::Dib d;
    d.withMask = false;
    const ArgbImage image = bx::platform::decodeDibIcon(fixtures::makeDib(d));
    EXPECT_EQ(image.at(3, 3), 0xFF000000u);
}

TEST(IcoDecoder, ChoosesTheEntryNearestTheWantedSize)
{
    const Bytes file = fixtures::makeIco({fixtures::solidImage(16, 0xFF000016u), fixtures::solidImage(32, 0xFF000032u),
                                          fixtures::solidImage(48, 0xFF000048u)});
    struct Case {
        int wanted;
        int width;
    };
    // A wanted size of 0 counts as 32. Ties go to the larger image: 40 is 8 away from both 32 and
    // 48 and gives 48, and 24 gives 32 rather than 16. Sizes outside the range end at the nearest
    // extreme.
    for (const Case c :
         {Case{16, 16}, Case{32, 32}, Case{0, 32}, Case{40, 48}, Case{24, 32}, Case{256, 48}, Case{1, 16}}) {
        SCOPED_TRACE(c.wanted);
        EXPECT_EQ(bx::platform::decodeIco(file, c.wanted).image.width, c.width);
    }
}

TEST(IcoDecoder, PrefersTheDeeperImageOfEqualSize)
{
    // The shallow image is opaque black at (0, 0) and comes first in the file, so the blue result
    // can only come from the 32-bit entry.
    fixtures::Dib shallow = checkedDib(4);
    shallow.width = shallow.height = 32;
    const Bytes file =
        fixtures::makeIco({{32, 32, 4, fixtures::makeDib(shallow)}, fixtures::solidImage(32, 0xFF0000FFu)});
    EXPECT_EQ(bx::platform::decodeIco(file, 32).image.at(0, 0), 0xFF0000FFu);
}

TEST(IcoDecoder, HandsBackPngEntriesAsBytes)
{
    // Only the eight signature bytes are genuine PNG; the rest would not decode. The decoder
    // therefore has to recognise the signature and return the entry untouched, with a null image.
    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3};
    const Bytes file = fixtures::makeIco({{0, 0, 32, png}});
    const bx::platform::DecodedIcon icon = bx::platform::decodeIco(file, 256);
    EXPECT_TRUE(icon.image.isNull());
    EXPECT_EQ(icon.png, png);
}

TEST(IcoDecoder, EveryTruncationOfAFileIsAnError)
{
    const Bytes file = fixtures::makeIco({fixtures::solidImage(4, 0xFF00FF00u)});
    // The file has 142 bytes: 6 + 16 for the directory, 40 for the header, 64 for colours and 16
    // for the mask. Even the longest cut loses a mask byte and must fail.
    for (std::size_t length = 0; length < file.size(); ++length) {
        SCOPED_TRACE(length);
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(bx::platform::decodeIco(cut, 32), std::runtime_error);
    }
    EXPECT_NO_THROW(bx::platform::decodeIco(file, 32));
}

TEST(IcoDecoder, RejectsHostileDirectoriesAndHeaders)
{
    const Bytes good = fixtures::makeIco({fixtures::solidImage(4, 0xFF00FF00u)});
    // The single image starts right after the 6-byte file header and its one 16-byte directory
    // entry, so DIB header fields are addressed from offset 22.
    const std::size_t dib = 6 + 16;
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        bool wide;
    };
    // Each case damages one field of a good file. The values sit at the edges of 32-bit
    // arithmetic: 0xFFFFFFF8 is -8 when read as signed, and 0x7FFFFFFF pixels of 32 bits overflow
    // an int when multiplied.
    const Case cases[] = {
        {"not an icon (type 2)", 2, 2, false},
        {"no images", 4, 0, false},
        {"more entries than the file holds", 4, 0xFFFF, false},
        {"image offset past the end", 6 + 12, 0xFFFFFFF0u, true},
        {"image size past the end", 6 + 8, 0xFFFFFFFFu, true},
        {"small header", dib, 12, true},
        {"zero width", dib + 4, 0, true},
        {"negative height", dib + 8, 0xFFFFFFF8u, true},
        {"huge width", dib + 4, 0x7FFFFFFF, true},
        {"16 bits per pixel", dib + 14, 16, false},
        {"compressed", dib + 16, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bad = good;
        // The width has to match the field, since a 32-bit write into a 16-bit field would also
        // damage its neighbour.
        c.wide ? fixtures::put32(bad, c.at, c.value) : fixtures::put16(bad, c.at, c.value);
        EXPECT_THROW(bx::platform::decodeIco(bad, 32), std::runtime_error);
    }
}

TEST(IcoDecoder, RejectsAPaletteLargerThanTheDepthAllows)
{
    fixtures::Dib d = checkedDib(1);
    // One bit can address two colours, and this header announces three.
    d.palette = {0, 1, 2};
    EXPECT_THROW(bx::platform::decodeDibIcon(fixtures::makeDib(d)), std::runtime_error);
}

TEST(IcoDecoder, PaletteIndexBeyondAShortPaletteIsBlack)
{
    fixtures::Dib d = checkedDib(4);
    d.palette = {0xFFFFFF};
    // Index 9 points past the single palette entry and has to decode as opaque black, not read
    // beyond the palette.
    d.pixel = [](int x, int) { return static_cast<std::uint32_t>(x == 0 ? 0 : 9); };
    const ArgbImage image = bx::platform::decodeDibIcon(fixtures::makeDib(d));
    EXPECT_EQ(image.at(0, 1), 0xFFFFFFFFu);
    EXPECT_EQ(image.at(1, 1), 0xFF000000u);
}

TEST(AlphaRule, ClassifiesAlphaValues)
{
    struct Case {
        std::vector<std::uint32_t> pixels;
        bool expected;
    };
    // Only a mix of alpha values counts as an alpha channel. An empty list, all 255 and all 0 do
    // not, while 255 beside 1 does, even with no zero present.
    const Case cases[] = {
        {{}, false},
        {{0xFF000000u, 0xFFFFFFFFu}, false},
        {{0x00000000u, 0x00FFFFFFu}, false},
        {{0x00000000u, 0xFF000000u}, true},
        {{0xFF000000u, 0x01000000u}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bx::platform::hasAlphaChannel(c.pixels.data(), c.pixels.size()), c.expected);
}

}  // namespace
