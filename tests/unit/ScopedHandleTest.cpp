// The scoped handle owner: every value it took is freed exactly once, whether
// replaced through Put, moved away or dropped at scope exit, and always by the
// owner it came from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ScopedHandle.h"

namespace {

using Freed = std::vector<std::string>;

// Stands for the registry or shell that handed the value out.
struct RecordingFreer {
    static int Empty() { return 0; }
    void Free(int value) const { freed->push_back(owner + std::to_string(value)); }
    Freed* freed;
    std::string owner;
};
using Scoped = platform::ScopedHandle<int, RecordingFreer>;

TEST(ScopedHandle, FreesEachValueOnceThroughItsOwnerWhateverPathItLeavesBy) {
    Freed freed;
    const RecordingFreer a{&freed, "a"};
    const RecordingFreer b{&freed, "b"};
    {
        Scoped one(1, a);
        one.Put() = 2;  // frees 1 before handing out the slot
        Scoped moved(std::move(one));
        EXPECT_FALSE(one);
        Scoped other(3, b);
        other = std::move(moved);  // frees 3 through b, takes 2 and its owner a
        EXPECT_EQ(other.Get(), 2);
        Scoped released(4, a);
        EXPECT_EQ(released.Release(), 4);  // not freed: the caller owns it now
        Scoped empty(b);
        empty.Put() = 0;  // an empty value is never freed
        Scoped reset(5, b);
        reset.Reset(6);
    }
    EXPECT_EQ(freed, (Freed{"a1", "b3", "b5", "b6", "a2"}));
}

}  // namespace
