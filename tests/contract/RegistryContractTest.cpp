// The registry's result codes and byte counts as the options page and the
// file association see them, on the simulated machine and on Windows.
#include <gtest/gtest.h>

#include <cstring>

#include "contract/ContractEnv.h"

namespace {

using namespace platform;

// Writes values under a key of the test's own and reads them back, checking result codes, types
// and byte counts. Registry calls report failure by their return value, so each one that matters
// is compared with an expected code. A test creates the key, stores through it, then queries,
// sometimes through a second handle. The size argument of a query works both ways: it brings in
// the room in the buffer and takes out the byte count of the value, so it must be set again before
// each read.
class RegistryContract : public ::testing::Test {
  protected:
    std::unique_ptr<ContractEnv> env = MakeContractEnv();
    Registry& registry = env->Machine().registry;
    // A key of its own per test, named after the test's scratch folder.
    std::string keyPath = "Software\\StrumboltContract\\" +
                          env->Scratch().substr(env->Scratch().find_last_of('\\') + 1) + "\\Deep";

    // Makes the missing parent keys on the way down, or opens the key if it is there. The checks
    // are EXPECT because ASSERT cannot be used in a function that returns a value; after a failure
    // the caller still gets whatever key holds.
    RegKey Create(const std::string& path) {
        RegKey key = 0;
        EXPECT_EQ(registry.RegCreateKeyExA(kHkeyCurrentUser, path, kRegOptionNonVolatile,
                                           kKeyAllButWriteDac, key),
                  kErrorSuccess);
        EXPECT_NE(key, 0u);
        return key;
    }
    // The size passed includes the closing NUL that c_str() guarantees, so "yes" is stored as 4
    // bytes. The result code goes back to the caller to check.
    long SetString(RegKey key, const std::string& name, const std::string& value) {
        return registry.RegSetValueExA(key, name, kRegSz,
                                       reinterpret_cast<const std::uint8_t*>(value.c_str()),
                                       static_cast<std::uint32_t>(value.size() + 1));
    }
};

TEST_F(RegistryContract, StringRoundTripCountsTheNul) {
    ScopedRegKey key(registry);
    key.Put() = Create(keyPath);
    ASSERT_EQ(SetString(key.Get(), "", "Strumbolt.Tab"), kErrorSuccess);
    ASSERT_EQ(SetString(key.Get(), "Named", "C:\\Program Files"), kErrorSuccess);

    // Read through a second handle opened for reading, as the options page does.
    ScopedRegKey reader(registry);
    ASSERT_EQ(registry.RegOpenKeyExA(kHkeyCurrentUser, keyPath, 0, kKeyRead, reader.Put()),
              kErrorSuccess);
    // The last row asks for "NAMED" and must find the value stored as "Named".
    const struct {
        const char* name;
        std::string value;
    } cases[] = {
        {"", "Strumbolt.Tab"}, {"Named", "C:\\Program Files"}, {"NAMED", "C:\\Program Files"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint32_t type = 0;
        std::uint32_t size = 0;
        // Without a buffer the query succeeds and only reports type and size: 14 bytes for the 13
        // characters of "Strumbolt.Tab".
        EXPECT_EQ(registry.RegQueryValueExA(reader.Get(), c.name, &type, nullptr, &size),
                  kErrorSuccess);
        EXPECT_EQ(type, kRegSz);
        EXPECT_EQ(size, c.value.size() + 1);

        std::uint8_t buffer[64];
        // Filled with a non-zero byte, so a NUL found at the end was written by the query and not
        // left over.
        std::memset(buffer, 'x', sizeof buffer);
        // The size query left the value's length here; the read needs the buffer's capacity.
        size = sizeof buffer;
        EXPECT_EQ(registry.RegQueryValueExA(reader.Get(), c.name, &type, buffer, &size),
                  kErrorSuccess);
        EXPECT_EQ(size, c.value.size() + 1);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), c.value + '\0');
    }
}

TEST_F(RegistryContract, DwordRoundTrip) {
    ScopedRegKey key(registry);
    key.Put() = Create(keyPath);
    // The number 0x12345678 with its lowest byte first, as a DWORD is stored.
    const std::uint8_t bytes[4] = {0x78, 0x56, 0x34, 0x12};
    ASSERT_EQ(registry.RegSetValueExA(key.Get(), "EditFlags", kRegDword, bytes, 4), kErrorSuccess);

    std::uint32_t type = 0;
    std::uint8_t read[4] = {};
    std::uint32_t size = sizeof read;
    ASSERT_EQ(registry.RegQueryValueExA(key.Get(), "EditFlags", &type, read, &size), kErrorSuccess);
    EXPECT_EQ(type, kRegDword);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::memcmp(read, bytes, 4), 0);
}

TEST_F(RegistryContract, CreateOpensAnExistingKeyWithItsValues) {
    {
        // The inner block ends this wrapper's life before the key is created a second time, so the
        // value is found through a new handle.
        ScopedRegKey key(registry);
        key.Put() = Create(keyPath);
        ASSERT_EQ(SetString(key.Get(), "Kept", "yes"), kErrorSuccess);
    }
    ScopedRegKey again(registry);
    again.Put() = Create(keyPath);
    std::uint32_t size = 0;
    // Type and data may both be null when only the size is wanted; the 4 is "yes" and its NUL.
    EXPECT_EQ(registry.RegQueryValueExA(again.Get(), "Kept", nullptr, nullptr, &size),
              kErrorSuccess);
    EXPECT_EQ(size, 4u);
}

TEST_F(RegistryContract, ResultCodesForMissingAndShortBuffers) {
    ScopedRegKey key(registry);
    key.Put() = Create(keyPath);
    // With the NUL this is 255 bytes and fills the buffer below exactly; the next value, one
    // character longer, needs 256 and misses by one.
    ASSERT_EQ(SetString(key.Get(), "Fits", std::string(254, 'f')), kErrorSuccess);
    ASSERT_EQ(SetString(key.Get(), "TooLong", std::string(255, 'l')), kErrorSuccess);

    // Starts non-zero to show that a failed open sets the handle to 0.
    RegKey missing = 12345;
    EXPECT_EQ(registry.RegOpenKeyExA(kHkeyCurrentUser, keyPath + "\\Absent", 0, kKeyRead, missing),
              kErrorFileNotFound);
    EXPECT_EQ(missing, 0u);

    const struct {
        const char* name;
        long code;
        std::uint32_t sizeAfter;
    } cases[] = {
        {"Absent", kErrorFileNotFound, 255},
        {"Fits", kErrorSuccess, 255},
        {"TooLong", kErrorMoreData, 256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint8_t buffer[255];
        std::uint32_t size = sizeof buffer;
        EXPECT_EQ(registry.RegQueryValueExA(key.Get(), c.name, nullptr, buffer, &size), c.code);
        // The size is checked only where the value exists. For the one that does not fit it tells
        // the room needed, 256, and not the 255 offered.
        if (c.code != kErrorFileNotFound) {
            EXPECT_EQ(size, c.sizeAfter);
        }
    }
    // A key of 0 is answered with an error code, not ignored.
    EXPECT_EQ(registry.RegCloseKey(0), kErrorInvalidHandle);
}

}  // namespace
