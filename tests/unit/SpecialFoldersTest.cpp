// The special-folder lookup against a scripted shell: what it returns and
// that the item-ID list is freed on every path.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "SpecialFolders.h"

namespace {

// Scripts the two shell calls behind a folder lookup and records what the lookup does with them. A
// test sets the result codes and raw bytes first, runs GetSpecialFolderPath, then compares the
// returned text, the freed lists or the buffer as the shell received it. The execute and notify
// overrides are inert.
struct ScriptedShell : platform::Shell {
    long locationResult = 0;
    int pathResult = 1;
    std::string written;  // bytes the shell writes into the buffer, NULs included
    std::vector<platform::ItemIdList> freed;
    std::string bufferSeen;

    long SHGetSpecialFolderLocation(platform::WindowHandle, int,
                                    platform::ItemIdList& list) override {
        // The list is set only on success, so a 42 in freed is the very list handed out here.
        if (locationResult == 0) list = 42;
        return locationResult;
    }
    int SHGetPathFromIDListA(platform::ItemIdList, char* buffer) override {
        // Copied before the memcpy overwrites it. The caller's buffer must hold kMaxPath bytes,
        // and written must not be longer than that.
        bufferSeen.assign(buffer, platform::kMaxPath);
        std::memcpy(buffer, written.data(), written.size());
        return pathResult;
    }
    void CoTaskMemFree(platform::ItemIdList list) override { freed.push_back(list); }
    std::intptr_t ShellExecuteA(platform::WindowHandle, const std::string&, const std::string&,
                                const std::string&, const std::string&, int) override {
        return 0;
    }
    long ShellExecuteFromDesktop(const std::string&, const std::string&, const std::string&,
                                 const std::string&, int) override {
        return 0;
    }
    void NotifyAssociationsChanged() override {}
};

struct LookupCase {
    const char* what;
    long locationResult;
    int pathResult;
    std::string written;
    std::string expected;
    std::vector<platform::ItemIdList> expectedFreed;  // a list never handed out is not freed
};

TEST(GetSpecialFolderPath, ReturnsTextBeforeFirstNulAndFreesTheList) {
    // Explicit lengths keep NULs at which a plain literal would be cut: 16 path characters, two
    // NULs, "junk" and the literal's own terminator make 23.
    const std::vector<LookupCase> cases = {
        {"path with NUL tail",
         0,
         1,
         std::string("C:\\Users\\Desktop\0\0junk", 23),
         "C:\\Users\\Desktop",
         {42}},
        {"location fails", 1, 1, "", "", {}},
        {"path call fails", 0, 0, std::string("C:\\x\0", 5), "", {42}},
        {"no NUL in buffer", 0, 1, "C:\\x", "", {42}},
        {"empty path", 0, 1, std::string("\0", 1), "", {42}},
    };
    for (const auto& c : cases) {
        ScriptedShell shell;
        shell.locationResult = c.locationResult;
        shell.pathResult = c.pathResult;
        shell.written = c.written;
        EXPECT_EQ(GetSpecialFolderPath(shell, 7, platform::kCsidlDesktop), c.expected) << c.what;
        EXPECT_EQ(shell.freed, c.expectedFreed) << c.what;
    }
}

TEST(GetSpecialFolderPath, HandsTheShellABlankFilledBuffer) {
    ScriptedShell shell;
    shell.written = std::string("C:\\D\0", 5);
    GetSpecialFolderPath(shell, 0, platform::kCsidlStartMenu);
    // With blanks in the buffer, a shell that writes no NUL leaves none to find, which gives the
    // empty result expected above.
    EXPECT_EQ(shell.bufferSeen, std::string(platform::kMaxPath, ' '));
}

}  // namespace
