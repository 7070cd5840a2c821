// Small list utilities of the framework: an in-place uniform shuffle.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace org::velmora::framework::extensions {

class ListExtensions {
public:
    ListExtensions() = delete;

    // Shuffles list in place (Fisher-Yates, every order equally likely) from engine::Random.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        const int n = static_cast<int>(list.size());
        for (int p = 0; p + 1 < n; ++p) {
            const int r = engine::Random::Range(p, n);
            using std::swap;
            if (r != p) swap(list[p], list[r]);
        }
    }
};

}  // namespace org::velmora::framework::extensions
