// The simulated registry's own features: HKCR stored under HKLM, roots that
// are not writable, handle checks, faults, and inspection for tests.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/sim/SimMachine.h"

namespace {

using namespace platform;
using platform::sim::FaultRule;
using platform::sim::SimRegistry;

// Calls the simulated registry through functions shaped like the Windows ones, which return error
// codes, and uses its test-only functions to set up values and look at the result. The registry is
// built on its own, without a whole machine, and shares one set of faults with the fixture. A
// handle from a create or open call is used for values and then closed; the open-handle count
// shows whether any was left.
class SimRegistryTest : public ::testing::Test {
  protected:
    // Must be declared before the registry, which takes it on construction.
    sim::Faults faults;
    SimRegistry registry{faults};

    // Stores the ending NUL with the text, as the size is one more than the string's length. "x"
    // is written as 2 bytes.
    long SetString(RegKey key, const std::string& name, const std::string& value) {
        return registry.RegSetValueExA(key, name, kRegSz,
                                       reinterpret_cast<const std::uint8_t*>(value.c_str()),
                                       static_cast<std::uint32_t>(value.size() + 1));
    }
};

TEST_F(SimRegistryTest, ClassesRootIsStoredUnderTheMachinesClasses) {
    RegKey key = 0;
    // Creates both levels in one call; neither ".sb4" nor "ShellNew" was there before.
    ASSERT_EQ(
        registry.RegCreateKeyExA(kHkeyClassesRoot, ".sb4\\ShellNew", 0, kKeyAllButWriteDac, key),
        kErrorSuccess);
    // The empty name is the key's default value.
    EXPECT_EQ(SetString(key, "", "Strumbolt"), kErrorSuccess);
    registry.RegCloseKey(key);

    EXPECT_TRUE(registry.KeyExists(kHkeyLocalMachine, "SOFTWARE\\CLASSES\\.SB4\\shellnew"));
    EXPECT_EQ(registry.StringValue(kHkeyLocalMachine, "Software\\Classes\\.sb4\\ShellNew", ""),
              "Strumbolt");
    // "Strumbolt" is 9 characters, and the stored NUL makes 10 bytes. StringValue above gives the
    // text without it.
    EXPECT_EQ(registry.Value(kHkeyClassesRoot, ".sb4\\ShellNew", "")->bytes.size(), 10u);
    EXPECT_FALSE(registry.KeyExists(kHkeyCurrentUser, "Software\\Classes\\.sb4"));
}

TEST_F(SimRegistryTest, RootThatIsNotWritableDeniesCreatesAndSetsButReads) {
    registry.SetStringValue(kHkeyLocalMachine, "Software\\Existing", "Value", "old");
    registry.SetRootWritable(kHkeyLocalMachine, false);

    // Starts with a value that is not zero, so the check below shows that a failed create clears
    // the handle.
    RegKey key = 77;
    EXPECT_EQ(
        registry.RegCreateKeyExA(kHkeyLocalMachine, "Software\\New", 0, kKeyAllButWriteDac, key),
        kErrorAccessDenied);
    EXPECT_EQ(key, 0u);
    // The classes root writes through to the machine's key.
    EXPECT_EQ(registry.RegCreateKeyExA(kHkeyClassesRoot, ".sb4", 0, kKeyAllButWriteDac, key),
              kErrorAccessDenied);
    EXPECT_FALSE(registry.KeyExists(kHkeyLocalMachine, "Software\\New"));

    // Asking for write access succeeds even here. The refusal comes only when a value is set, so a
    // caller cannot take a successful open as leave to write.
    ASSERT_EQ(
        registry.RegOpenKeyExA(kHkeyLocalMachine, "Software\\Existing", 0, kKeyAllButWriteDac, key),
        kErrorSuccess);
    EXPECT_EQ(SetString(key, "Value", "new"), kErrorAccessDenied);
    std::uint32_t size = 0;
    // Without a buffer the query only reports the size: "old" and its NUL make 4 bytes.
    EXPECT_EQ(registry.RegQueryValueExA(key, "Value", nullptr, nullptr, &size), kErrorSuccess);
    EXPECT_EQ(size, 4u);
    registry.RegCloseKey(key);

    registry.SetRootWritable(kHkeyLocalMachine, true);
    EXPECT_EQ(
        registry.RegCreateKeyExA(kHkeyLocalMachine, "Software\\New", 0, kKeyAllButWriteDac, key),
        kErrorSuccess);
    registry.RegCloseKey(key);
}

TEST_F(SimRegistryTest, HandlesAreCheckedAndTracked) {
    RegKey reader = 0;
    registry.SetStringValue(kHkeyCurrentUser, "Software\\K", "V", "x");
    ASSERT_EQ(registry.RegOpenKeyExA(kHkeyCurrentUser, "Software\\K", 0, kKeyRead, reader),
              kErrorSuccess);
    EXPECT_EQ(registry.OpenHandleCount(), 1);
    EXPECT_EQ(SetString(reader, "V", "y"), kErrorAccessDenied) << "opened for reading only";
    EXPECT_EQ(registry.RegCloseKey(reader), kErrorSuccess);
    EXPECT_EQ(registry.OpenHandleCount(), 0);

    std::uint32_t size = 4;
    std::uint8_t buffer[4];
    // Not zero at first, so the first pass shows that a create on a bad handle clears its result.
    RegKey child = 5;
    // A handle already closed, the null handle, and one never given out are all refused in the
    // same way.
    for (RegKey stale : {reader, RegKey{0}, RegKey{0x12345}}) {
        SCOPED_TRACE(stale);
        EXPECT_EQ(registry.RegQueryValueExA(stale, "V", nullptr, buffer, &size),
                  kErrorInvalidHandle);
        EXPECT_EQ(SetString(stale, "V", "z"), kErrorInvalidHandle);
        EXPECT_EQ(registry.RegCreateKeyExA(stale, "Child", 0, kKeyAllButWriteDac, child),
                  kErrorInvalidHandle);
        EXPECT_EQ(child, 0u);
        EXPECT_EQ(registry.RegCloseKey(stale), kErrorInvalidHandle);
    }
    // Closing a root succeeds but does not end its use: it is opened again just below.
    EXPECT_EQ(registry.RegCloseKey(kHkeyCurrentUser), kErrorSuccess);

    // Opening a root with no sub-key gives the root back; a leading backslash is refused.
    RegKey same = 0;
    EXPECT_EQ(registry.RegOpenKeyExA(kHkeyCurrentUser, "", 0, kKeyRead, same), kErrorSuccess);
    EXPECT_EQ(same, kHkeyCurrentUser);
    EXPECT_EQ(registry.RegOpenKeyExA(kHkeyCurrentUser, "\\Software\\K", 0, kKeyRead, same), 161);
    EXPECT_EQ(registry.RegCreateKeyExA(kHkeyCurrentUser, "\\Software\\K", 0, kKeyRead, same), 161);
    // Nothing was closed since the root was opened, so a root given back does not count as an open
    // handle, and the refused calls left none.
    EXPECT_EQ(registry.OpenHandleCount(), 0);
    EXPECT_EQ(registry.StringValue(kHkeyCurrentUser, "Software\\K", "V"), "x");
}

TEST_F(SimRegistryTest, QueryReportsTypeAndSizeEvenForAShortBuffer) {
    // Three bytes with no NUL, one more than the buffer below can hold.
    registry.SetValue(kHkeyCurrentUser, "K", "Raw", {kRegSz, {'a', 'b', 'c'}});
    std::uint32_t type = 0;
    std::uint8_t buffer[2] = {'-', '-'};
    std::uint32_t size = sizeof buffer;
    EXPECT_EQ(registry.RegQueryValueExA(kHkeyCurrentUser, "Raw", &type, buffer, &size),
              kErrorFileNotFound)
        << "a value of a sub-key is not a value of the root";

    RegKey key = 0;
    ASSERT_EQ(registry.RegOpenKeyExA(kHkeyCurrentUser, "k", 0, kKeyRead, key), kErrorSuccess);
    // Too short a buffer still yields the type and the full size, 3, so a caller can get a larger
    // one and ask again.
    EXPECT_EQ(registry.RegQueryValueExA(key, "raw", &type, buffer, &size), kErrorMoreData);
    EXPECT_EQ(type, kRegSz);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(buffer[0], '-') << "nothing is copied into a short buffer";
    // A string written without its NUL is read back without one.
    EXPECT_EQ(registry.StringValue(kHkeyCurrentUser, "K", "Raw"), "abc");
    registry.RegCloseKey(key);
}

TEST_F(SimRegistryTest, InjectedFaultsReturnTheirCodeAndChangeNothing) {
    // The call below names only ".sb4" under the classes root, yet this rule matches: rules see
    // the path as it is stored, under Classes. With no code given, the fault returns access
    // denied.
    faults.Add(FaultRule::Of("RegCreateKeyExA").OnPath("Classes\\.sb4"));
    // For a set, the value's name is part of what a rule can match, so the unnamed value written
    // later gets through.
    faults.Add(FaultRule::Of("RegSetValueExA").OnPath("EditFlags").Returning(1021));
    RegKey key = 0;
    EXPECT_EQ(registry.RegCreateKeyExA(kHkeyClassesRoot, ".sb4", 0, kKeyAllButWriteDac, key),
              kErrorAccessDenied);
    EXPECT_FALSE(registry.KeyExists(kHkeyClassesRoot, ".sb4"));

    ASSERT_EQ(registry.RegCreateKeyExA(kHkeyClassesRoot, "Strumbolt", 0, kKeyAllButWriteDac, key),
              kErrorSuccess);
    const std::uint8_t flags[4] = {0, 0, 1, 0};
    EXPECT_EQ(registry.RegSetValueExA(key, "EditFlags", kRegDword, flags, 4), 1021);
    EXPECT_FALSE(registry.Value(kHkeyClassesRoot, "Strumbolt", "EditFlags"));
    EXPECT_EQ(SetString(key, "", "Strumbolt Tab"), kErrorSuccess);
    registry.RegCloseKey(key);
    // Both calls count, the one that failed by the rule and the one that worked.
    EXPECT_EQ(faults.Count("RegSetValueExA"), 2);
}

}  // namespace
