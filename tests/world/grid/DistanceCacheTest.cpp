#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <tuple>
#include <vector>

#include "platform/Random.h"
#include "world/grid/DistanceCache.h"

namespace bh {
namespace {

using Key = DistanceCache::Key;

struct KeyOrder {
    bool operator()(const Key& a, const Key& b) const {
        return std::tie(a.first.x, a.first.y, a.second.x, a.second.y) <
               std::tie(b.first.x, b.first.y, b.second.x, b.second.y);
    }
};

// Random writes, re-writes and removals on a small cache checked against a plain model after every
// step: every held pair is found with its value, no other is, and the order runs oldest to newest
// both ways. Keys from a few positions make long probe runs, so removal has to shift entries back.
TEST(DistanceCacheTest, MatchesAPlainModelThroughWritesAndRemovals) {
    for (const int capacity : {1, 7, 300}) {
        SCOPED_TRACE("capacity " + std::to_string(capacity));
        pf::Random random(static_cast<std::uint64_t>(capacity));
        DistanceCache cache(capacity);
        std::map<Key, int, KeyOrder> values;
        std::deque<Key> order;  // oldest first
        const auto randomKey = [&] {
            return Key{{random.below(6), random.below(6)}, {random.below(6), random.below(4)}};
        };
        for (int step = 0; step < 20000; ++step) {
            const Key key = randomKey();
            const std::int32_t found = cache.find(key);
            ASSERT_EQ(found != DistanceCache::kNone, values.contains(key)) << step;
            if (random.below(3) == 0 && !order.empty()) {
                cache.removeOldest();
                values.erase(order.front());
                order.pop_front();
            } else if (found != DistanceCache::kNone) {
                cache.at(found).value = step;
                cache.moveToNewest(found);
                values[key] = step;
                std::erase(order, key);
                order.push_back(key);
            } else if (!cache.full()) {
                cache.append(key, step, static_cast<std::uint64_t>(step));
                values[key] = step;
                order.push_back(key);
            }
            ASSERT_EQ(cache.size(), static_cast<int>(order.size()));
            ASSERT_LE(cache.size(), capacity);
            for (const auto& [held, value] : values) {
                const std::int32_t entry = cache.find(held);
                ASSERT_NE(entry, DistanceCache::kNone) << step;
                ASSERT_EQ(cache.at(entry).value, value) << step;
            }
            std::vector<Key> forward;
            for (std::int32_t e = cache.oldest(); e != DistanceCache::kNone; e = cache.newerThan(e)) {
                forward.push_back(cache.at(e).key);
            }
            ASSERT_EQ(forward, std::vector<Key>(order.begin(), order.end())) << step;
            if (!order.empty()) {
                ASSERT_EQ(cache.at(cache.newest()).key, order.back());
            }
        }
    }
}

// A cache full of pairs keeps its allocation while the pairs come and go.
TEST(DistanceCacheTest, FreedPlacesAreReused) {
    DistanceCache cache(1000);
    for (int k = 0; k < 1000; ++k) cache.append({{k, 0}, {0, k}}, k, 0);
    const std::size_t bytes = cache.bytes();
    for (int k = 1000; k < 50000; ++k) {
        cache.removeOldest();
        cache.append({{k, 0}, {0, k}}, k, 0);
    }
    EXPECT_EQ(cache.bytes(), bytes);
    EXPECT_EQ(cache.at(cache.oldest()).value, 49000);
    EXPECT_EQ(cache.find({{48999, 0}, {0, 48999}}), DistanceCache::kNone);
}

}  // namespace
}  // namespace bh
