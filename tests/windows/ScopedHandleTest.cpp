// The scoped handle owner: every value it took is freed exactly once, whether
// replaced through Put, moved away or dropped at scope exit.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/ScopedHandle.h"

namespace {

std::vector<int> freed;

struct CountingTraits {
    static int Empty() { return 0; }
    static void Free(int value) { freed.push_back(value); }
};
using Scoped = platform::win32::ScopedHandle<int, CountingTraits>;

TEST(ScopedHandle, FreesEachValueOnceWhateverPathItLeavesBy) {
    freed.clear();
    {
        Scoped a(1);
        *a.Put() = 2;  // frees 1 before handing out the slot
        Scoped b(std::move(a));
        EXPECT_FALSE(a);
        Scoped c(3);
        c = std::move(b);  // frees 3, takes 2
        EXPECT_EQ(c.Get(), 2);
        Scoped d(4);
        EXPECT_EQ(d.Release(), 4);  // not freed: the caller owns it now
        Scoped e;
        *e.Put() = 0;  // an empty value is never freed
        Scoped f(5);
        f.Reset(6);
    }
    EXPECT_EQ(freed, (std::vector<int>{1, 3, 5, 6, 2}));
}

TEST(ScopedHandle, ClosesRealRegistryKeys) {
    platform::win32::ScopedKey key;
    ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, key.Put()),
              ERROR_SUCCESS);
    const HKEY raw = key.Get();
    key.Reset();
    EXPECT_FALSE(key);
    DWORD subKeys = 0;
    EXPECT_NE(::RegQueryInfoKeyA(raw, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
}

}  // namespace
