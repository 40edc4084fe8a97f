// The flat address index behind the graph's member tables, against a standard map.
#include "bx/model/support/PointerIndex.h"

#include "bx/model/support/Random.h"

#include <gtest/gtest.h>

#include <unordered_map>
#include <vector>

namespace bx {
namespace {

TEST(PointerIndex, RandomInsertsAndErasesMatchAStandardMap)
{
    // Keys close together in memory, as heap objects are, so that probe runs wrap and collide.
    std::vector<long long> objects(3000);
    Random random;
    for (int round = 0; round < 5; ++round) {
        PointerIndex index;
        std::unordered_map<const void*, std::size_t> reference;
        for (int step = 0; step < 20000; ++step) {
            const void* key = &objects[random.next() % objects.size()];
            const bool erase = random.next() % 3 == 0;
            if (erase) {
                ASSERT_EQ(index.erase(key), reference.erase(key) == 1) << "step " << step;
            } else if (!reference.count(key)) {
                index.insert(key, static_cast<std::size_t>(step));
                reference[key] = static_cast<std::size_t>(step);
            } else {
                index.update(key, static_cast<std::size_t>(step));
                reference[key] = static_cast<std::size_t>(step);
            }
            ASSERT_EQ(index.size(), reference.size());
            if (step % 4999 == 0)  // room made ahead keeps every key where it was
                index.reserve(reference.size() + static_cast<std::size_t>(random.next() % 5000));
        }
        for (const long long& object : objects) {
            const auto found = reference.find(&object);
            EXPECT_EQ(index.find(&object), found == reference.end() ? PointerIndex::npos : found->second);
        }
        EXPECT_EQ(index.find(nullptr), PointerIndex::npos) << "null marks free slots and is never found";
        EXPECT_FALSE(index.erase(nullptr));
        index.clear();
        EXPECT_EQ(index.find(&objects[0]), PointerIndex::npos);
        EXPECT_FALSE(index.erase(&objects[0]));
    }
}

}  // namespace
}  // namespace bx
