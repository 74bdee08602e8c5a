// The build's generator of the package digests and the setup program's own
// digest must agree, or every file of a real package would be refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "PeFixtures.h"
#include "platform/FileDigest.h"

namespace fs = std::filesystem;

namespace {

// One line of the generator's listing, as the C++ digest would write it.
std::string Listed(const platform::FileDigest& digest, const std::string& name) {
    return pefixture::Hex(digest.sha256) + " " + (digest.image ? "1" : "0") + " " +
           std::to_string(digest.covered) + " " + name;
}

TEST(PackageDigestScript, AgreesWithTheSetupProgramsDigest) {
    std::string early = pefixture::Image(6144);
    pefixture::Put32(early, pefixture::CertificateEntry(false), 4096);
    const std::map<std::string, std::string> files = {
        {"include\\1 - Getting Started.rtf", "{\\rtf1 a lesson}"},
        {"include\\empty.sbd", ""},
        {"include\\unsigned.exe", pefixture::Image(6144)},
        {"include\\signed.exe", pefixture::Signed(pefixture::Image(6144))},
        {"include\\signed64.exe", pefixture::Signed(pefixture::Image(6144, true), true)},
        {"include\\early.exe", early},
        {"Midifl32.ocx", "MZ but no image"},
    };
    const fs::path folder = fs::temp_directory_path() / ("digests-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    std::string expected;
    for (const auto& [name, bytes] : files) {
        std::string host = name;
        std::replace(host.begin(), host.end(), '\\', '/');
        fs::create_directories((folder / host).parent_path());
        std::ofstream(folder / host, std::ios::binary) << bytes;
    }
    // The generator's order: names compared as Windows compares them.
    for (const char* name :
         {"include\\1 - Getting Started.rtf", "include\\early.exe", "include\\empty.sbd",
          "include\\signed.exe", "include\\signed64.exe", "include\\unsigned.exe", "Midifl32.ocx"})
        expected += Listed(platform::DigestOf(files.at(name)), name) + "\n";

    const fs::path listing = folder.string() + ".txt";
    const std::string command = "python3 '" STRUMBOLT_SCRIPTS_DIR "/package-digests.py' --list '" +
                                folder.string() + "' > '" + listing.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::stringstream listed;
    listed << std::ifstream(listing).rdbuf();
    EXPECT_EQ(listed.str(), expected);
    fs::remove_all(folder);
    fs::remove(listing);
}

}  // namespace
