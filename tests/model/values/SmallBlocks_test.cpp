// The storage of small value objects: blocks of every size class hold what was written into them
// until freed, are reused, and may be freed on another thread than the one that took them.
#include "bx/model/values/SmallBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "bx/model/support/Random.h"

namespace {

// Deallocation needs the size that was asked for, so it is kept with the address. The mark is the
// byte that fills the whole block.
struct Block {
    unsigned char* at;
    std::size_t size;
    unsigned char mark;
};

void fill(const Block& block)
{
    std::memset(block.at, block.mark, block.size);
}

bool intact(const Block& block)
{
    return std::all_of(block.at, block.at + block.size, [&](unsigned char c) { return c == block.mark; });
}

Block take(bx::Random& random, unsigned char mark)
{
    // Gives 1 to largest + 40 bytes, so that sizes just above the largest small block occur as
    // well.
    const std::size_t size = 1 + static_cast<std::size_t>(random.next()) % (bx::smallblocks::largest + 40);
    Block block{static_cast<unsigned char*>(bx::smallblocks::allocate(size)), size, mark};
    fill(block);
    return block;
}

// Two blocks that overlapped would overwrite each other's mark, which the check before each free
// would notice. Marks repeat after 256 steps.
TEST(SmallBlocks, BlocksKeepTheirContentUntilFreedAndDoNotOverlap)
{
    bx::Random random;
    std::vector<Block> live;
    for (int step = 0; step < 60000; ++step) {
        // About one step in three frees a random block, so freed and new blocks mix while the live
        // set keeps growing.
        if (!live.empty() && random.next() % 3 == 0) {
            const std::size_t at = static_cast<std::size_t>(random.next()) % live.size();
            ASSERT_TRUE(intact(live[at])) << "step " << step;
            bx::smallblocks::deallocate(live[at].at, live[at].size);
            // Fills the gap with the last entry, which avoids moving the rest; order does not
            // matter here.
            live[at] = live.back();
            live.pop_back();
        } else {
            live.push_back(take(random, static_cast<unsigned char>(step)));
        }
    }
    for (const Block& block : live) {
        EXPECT_TRUE(intact(block));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.at) % alignof(void*), 0u);
        bx::smallblocks::deallocate(block.at, block.size);
    }
}

TEST(SmallBlocks, ABlockMayBeFreedOnAnotherThread)
{
    bx::Random random;
    std::vector<Block> taken;
    for (int i = 0; i < 5000; ++i)
        taken.push_back(take(random, static_cast<unsigned char>(i)));
    // Uses taken by reference. The main thread leaves it alone until join() returns.
    std::thread other([&] {
        for (const Block& block : taken) {
            EXPECT_TRUE(intact(block));
            bx::smallblocks::deallocate(block.at, block.size);
        }
        // The other thread's blocks serve it again.
        bx::Random mine;
        std::vector<Block> again;
        for (int i = 0; i < 5000; ++i)
            again.push_back(take(mine, static_cast<unsigned char>(i * 7)));
        for (const Block& block : again) {
            EXPECT_TRUE(intact(block));
            bx::smallblocks::deallocate(block.at, block.size);
        }
    });
    other.join();
    // The first thread must still be able to allocate after its blocks were freed elsewhere.
    for (int i = 0; i < 5000; ++i) {
        const Block block = take(random, 0x5a);
        EXPECT_TRUE(intact(block));
        bx::smallblocks::deallocate(block.at, block.size);
    }
}

}  // namespace
