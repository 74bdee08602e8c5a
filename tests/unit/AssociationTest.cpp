// The file association's registry entries: values, types and byte counts, the
// calls made for them, and what happens without the right to write machine-wide.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "InstallTestMachine.h"
#include "modSB35INSTALL.h"

using namespace installtest;
using platform::kHkeyClassesRoot;
using platform::kHkeyCurrentUser;
using platform::RegKey;

namespace {

constexpr const char* kExecutable = "C:\\Program Files\\Strumbolt 3.6\\sb360.exe";
constexpr const char* kCommand = "\"C:\\Program Files\\Strumbolt 3.6\\sb360.exe\" \"%1\"";
constexpr const char* kFileExts =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.sb4";

// Records what each open and create asked for, then passes the call on.
struct RecordingRegistry : platform::Registry {
    explicit RecordingRegistry(platform::Registry& inner) : inner(inner) {}

    struct Call {
        std::string kind;
        RegKey key;
        std::string subKey;
        std::uint32_t options;
        std::uint32_t access;
    };

    long RegOpenKeyExA(RegKey key, const std::string& subKey, std::uint32_t options,
                       std::uint32_t access, RegKey& result) override {
        calls.push_back({"open", key, subKey, options, access});
        return inner.RegOpenKeyExA(key, subKey, options, access, result);
    }
    long RegQueryValueExA(RegKey key, const std::string& valueName, std::uint32_t* type,
                          std::uint8_t* data, std::uint32_t* dataSize) override {
        return inner.RegQueryValueExA(key, valueName, type, data, dataSize);
    }
    long RegCreateKeyExA(RegKey key, const std::string& subKey, std::uint32_t options,
                         std::uint32_t access, RegKey& result) override {
        calls.push_back({"create", key, subKey, options, access});
        return inner.RegCreateKeyExA(key, subKey, options, access, result);
    }
    long RegSetValueExA(RegKey key, const std::string& valueName, std::uint32_t type,
                        const std::uint8_t* data, std::uint32_t size) override {
        return inner.RegSetValueExA(key, valueName, type, data, size);
    }
    long RegCloseKey(RegKey key) override { return inner.RegCloseKey(key); }

    platform::Registry& inner;
    std::vector<Call> calls;
};

struct Entry {
    RegKey root;
    std::string key;
    std::string name;
    std::string text;  // without the NUL, which the byte count includes
};

const std::vector<Entry> kEntries = {
    {kHkeyClassesRoot, ".sb4", "", "Strumbolt 3.6 Music.Document"},
    {kHkeyClassesRoot, "Strumbolt 3.6 Music.Document", "", "Strumbolt 3.6 Music Document"},
    {kHkeyClassesRoot, "Strumbolt 3.6 Music.Document\\shell\\open\\command", "", kCommand},
    {kHkeyCurrentUser, kFileExts, "Application", "sb360.exe"},
    {kHkeyClassesRoot, "Applications\\sb360.exe\\shell\\open\\command", "", kCommand},
};

void ExpectEntries(platform::sim::SimRegistry& registry) {
    for (const auto& entry : kEntries) {
        const auto value = registry.Value(entry.root, entry.key, entry.name);
        ASSERT_TRUE(value) << entry.key;
        EXPECT_EQ(value->type, platform::kRegSz) << entry.key;
        std::vector<std::uint8_t> bytes(entry.text.begin(), entry.text.end());
        bytes.push_back(0);
        EXPECT_EQ(value->bytes, bytes) << entry.key;
    }
}

}  // namespace

TEST(FileAssociation, WritesEveryEntryWithTypeAndByteCount) {
    platform::sim::SimMachine sim;
    EXPECT_TRUE(CreateFileAssociation(sim.Registry(), sim.Shell(), "sb4", "Strumbolt 3.6 Music",
                                      kExecutable));
    ExpectEntries(sim.Registry());
    EXPECT_EQ(sim.Registry().Value(kHkeyClassesRoot, ".sb4", "")->bytes.size(), 29u);
    EXPECT_EQ(sim.Registry().OpenHandleCount(), 0);
    EXPECT_EQ(sim.Shell().AssociationNotices(), 1);
}

// Every key is asked for with the access it needs to write its value and no
// more, and none is left open; the order of the calls is the routine's own.
TEST(FileAssociation, AsksForWriteAccessOnlyAndClosesEveryKey) {
    platform::sim::SimMachine sim;
    RecordingRegistry registry(sim.Registry());
    CreateFileAssociation(registry, sim.Shell(), "sb4", "Strumbolt 3.6 Music", kExecutable);

    std::set<std::string> created, opened;
    for (const auto& call : registry.calls) {
        EXPECT_EQ(call.key, call.subKey == kFileExts ? kHkeyCurrentUser : kHkeyClassesRoot)
            << call.subKey;
        EXPECT_EQ(call.access, 0x3Fu) << call.subKey;
        EXPECT_EQ(call.options, 0u) << call.subKey;
        (call.kind == "create" ? created : opened).insert(call.subKey);
    }
    const std::set<std::string> written = {".sb4", "Strumbolt 3.6 Music.Document",
                                           "Strumbolt 3.6 Music.Document\\shell\\open\\command",
                                           kFileExts,
                                           "Applications\\sb360.exe\\shell\\open\\command"};
    EXPECT_EQ(opened, written);
    for (const auto& key : opened) {
        const bool madeWithIt =
            created.count(key) ||
            (key == "Strumbolt 3.6 Music.Document" &&
             created.count("Strumbolt 3.6 Music.Document\\shell\\open\\command"));
        EXPECT_TRUE(madeWithIt) << key << " is opened but never created";
    }
    EXPECT_EQ(sim.Registry().OpenHandleCount(), 0);
}

TEST(FileAssociation, RunningTwiceLeavesTheSameValues) {
    platform::sim::SimMachine sim;
    CreateFileAssociation(sim.Registry(), sim.Shell(), "sb4", "Strumbolt 3.6 Music", kExecutable);
    EXPECT_TRUE(CreateFileAssociation(sim.Registry(), sim.Shell(), "sb4", "Strumbolt 3.6 Music",
                                      kExecutable));
    ExpectEntries(sim.Registry());
}

TEST(FileAssociation, WithoutMachineRightsThePerUserStepsStillRun) {
    platform::sim::SimMachine sim;
    sim.Registry().SetRootWritable(platform::kHkeyLocalMachine, false);

    EXPECT_FALSE(CreateFileAssociation(sim.Registry(), sim.Shell(), "sb4", "Strumbolt 3.6 Music",
                                       kExecutable));

    EXPECT_FALSE(sim.Registry().KeyExists(kHkeyClassesRoot, ".sb4"));
    EXPECT_EQ(sim.Registry().StringValue(kHkeyCurrentUser, kFileExts, "Application"), "sb360.exe");
    EXPECT_EQ(sim.Registry().OpenHandleCount(), 0);
    EXPECT_EQ(sim.Shell().AssociationNotices(), 1);
}

TEST(FileAssociation, InstallRunListsAnAssociationThatCouldNotBeWritten) {
    InstallBench bench;
    bench.sim.Registry().SetRootWritable(platform::kHkeyLocalMachine, false);
    bench.Run(kAssociation);

    ASSERT_EQ(bench.form->Failures.size(), 1u);
    EXPECT_EQ(bench.form->Failures[0].kind, FailureKind::Association);
    EXPECT_EQ(bench.recorder.statuses.back(), (Status{80, "Creating File Association..."}));
    EXPECT_TRUE(bench.ReachedCompletionPage());
}

TEST(WriteRegistryValue, TypesAndByteCounts) {
    platform::sim::SimMachine sim;
    auto& registry = sim.Registry();
    registry.SetStringValue(kHkeyCurrentUser, "Software\\Test", "seed", "x");
    platform::ScopedRegKey key(registry);
    ASSERT_EQ(registry.RegOpenKeyExA(kHkeyCurrentUser, "Software\\Test", 0, 0x3F, key.Put()), 0);

    EXPECT_EQ(WriteRegistryValue(registry, key.Get(), "text", platform::kRegSz, "abc"), 0);
    EXPECT_EQ(WriteRegistryValue(registry, key.Get(), "empty", platform::kRegSz, ""), 0);
    EXPECT_EQ(WriteRegistryValue(registry, key.Get(), "number", platform::kRegSz, 42), 0);
    EXPECT_EQ(WriteRegistryValue(registry, key.Get(), "dword", platform::kRegDword, 0x01020304), 0);
    EXPECT_EQ(WriteRegistryValue(registry, key.Get(), "dwordText", platform::kRegDword, "-1"), 0);
    EXPECT_EQ(WriteRegistryValue(registry, key.Get(), "binary", 3, "abc"), 0);
    EXPECT_THROW(WriteRegistryValue(registry, key.Get(), "bad", platform::kRegDword, "abc"),
                 platform::PlatformError);

    const auto bytes = [&](const char* name) {
        return registry.Value(kHkeyCurrentUser, "Software\\Test", name)->bytes;
    };
    using Bytes = std::vector<std::uint8_t>;
    EXPECT_EQ(bytes("text"), (Bytes{'a', 'b', 'c', 0}));
    EXPECT_EQ(bytes("empty"), (Bytes{0}));
    EXPECT_EQ(bytes("number"), (Bytes{'4', '2', 0}));
    EXPECT_EQ(bytes("dword"), (Bytes{4, 3, 2, 1}));
    EXPECT_EQ(bytes("dwordText"), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(registry.Value(kHkeyCurrentUser, "Software\\Test", "dword")->type,
              platform::kRegDword);
    EXPECT_FALSE(registry.Value(kHkeyCurrentUser, "Software\\Test", "binary"));
}

TEST(SetClassesRootValue, MissingKeyWritesNothing) {
    platform::sim::SimMachine sim;
    EXPECT_NE(SetClassesRootValue(sim.Registry(), "NoSuchKey", "", "x", platform::kRegSz), 0);
    EXPECT_FALSE(sim.Registry().KeyExists(kHkeyClassesRoot, "NoSuchKey"));
    EXPECT_EQ(sim.Registry().OpenHandleCount(), 0);
}
