// The scoped handle owner on a real Windows handle.
#include <gtest/gtest.h>

#include "platform/win32/ScopedHandle.h"

namespace {

// Opens a real key through the scoped owner, keeps a raw copy of the handle, and checks after
// Reset that the owner is empty and a query through the copy fails.
TEST(ScopedHandleOnWindows, ClosesRealRegistryKeys) {
    platform::win32::ScopedKey key;
    ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key.Put()),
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
