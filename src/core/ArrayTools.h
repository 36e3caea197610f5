#pragma once
// List helpers.

#include <utility>
#include <vector>

#include "platform/Random.h"

namespace bh {

class ArrayTools {
public:
    // Shuffles in place, every order equally likely: from the end, swap each position with a
    // uniformly drawn one at or before it.
    template <class T>
    static void shuffle(std::vector<T>& list, pf::Random& random) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = random.below(n);
            --n;
            using std::swap;
            swap(list[static_cast<std::size_t>(n)], list[static_cast<std::size_t>(k)]);
        }
    }
};

}  // namespace bh
