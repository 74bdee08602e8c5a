// Both programs' version records and imports, read from the built executables
// of both Windows builds with independent tools (wrestool, objdump).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "ShippedPrograms.h"

namespace {

namespace fs = std::filesystem;

// One node of a VS_VERSIONINFO tree: a key, a text or binary value, children.
struct VersionNode {
    std::string key;
    std::string text;
    std::string bytes;
    std::vector<VersionNode> children;

    // The first child with exactly this key, or null. The pointer leads into this node's own
    // children, so it is good only while the node lives unchanged.
    const VersionNode* Child(const std::string& name) const {
        for (const auto& child : children)
            if (child.key == name) return &child;
        return nullptr;
    }
};

// Reads the tree recursively. Offsets count from the start of the data, which the 4-byte alignment
// is also measured from, and a header cut short throws std::out_of_range.
class VersionReader {
  public:
    explicit VersionReader(std::string data) : data_(std::move(data)) {}

    // Sets `end` to the offset just past the node and its children, before padding; the caller
    // aligns it to reach the next sibling.
    VersionNode Read(std::size_t offset, std::size_t* end) {
        VersionNode node;
        const std::size_t length = Word(offset);
        const std::size_t valueLength = Word(offset + 2);
        const bool isText = Word(offset + 4) == 1;
        std::size_t p = offset + 6;
        node.key = Text(p);
        p = Align(p);
        if (isText) {
            // Text stops at the first NUL, so it gets its own cursor; the node's position advances
            // by the stated length instead. That length counts 16-bit units, hence the doubling:
            // "1.00" with its NUL is 5 units, 10 bytes.
            std::size_t q = p;
            node.text = Text(q);
            p += valueLength * 2;
        } else {
            node.bytes = data_.substr(p, valueLength);
            p += valueLength;
        }
        p = Align(p);
        const std::size_t last = std::min(offset + length, data_.size());
        // A child needs at least its three header words, 6 bytes; fewer left over are padding.
        while (p + 6 <= last) {
            std::size_t next = 0;
            node.children.push_back(Read(p, &next));
            // A child of length 0 ends where it began, and without this the loop would read it
            // forever.
            if (next <= p) break;
            p = Align(next);
        }
        *end = offset + length;
        return node;
    }

  private:
    std::size_t Word(std::size_t offset) const {
        // Through unsigned char, or a byte of 0x80 and above would be sign-extended and spoil the
        // upper bits.
        return static_cast<unsigned char>(data_.at(offset)) |
               (static_cast<unsigned char>(data_.at(offset + 1)) << 8);
    }
    // A NUL-terminated UTF-16 string of ASCII characters; moves `p` past the NUL.
    std::string Text(std::size_t& p) const {
        std::string text;
        while (p + 1 < data_.size()) {
            const std::size_t c = Word(p);
            p += 2;
            if (c == 0) break;
            text += c < 128 ? static_cast<char>(c) : '?';
        }
        return text;
    }
    // Rounds up to a multiple of 4: 38 becomes 40, and 40 stays.
    static std::size_t Align(std::size_t p) { return (p + 3) & ~std::size_t{3}; }

    std::string data_;
};

std::string Version(std::uint32_t high, std::uint32_t low) {
    return std::to_string(high >> 16) + "." + std::to_string(high & 0xFFFF) + "." +
           std::to_string(low >> 16) + "." + std::to_string(low & 0xFFFF);
}

TEST(VersionRecord, BothProgramsCarryTheirRecord) {
    for (const auto& program : kShippedPrograms) {
        const std::string exe = program.Path();
        SCOPED_TRACE(exe);
        ASSERT_TRUE(fs::exists(exe));
        const std::string raw = HostOutput("wrestool -x --raw --type=16 '" + exe + "'");
        // The root's header and key take 38 bytes, padded to 40, and its fixed value 52 more: a
        // record of 92 bytes would have no children.
        ASSERT_GT(raw.size(), 92u);

        VersionReader reader(raw);
        std::size_t end = 0;
        const VersionNode root = reader.Read(0, &end);
        EXPECT_EQ(root.key, "VS_VERSION_INFO");
        ASSERT_EQ(root.bytes.size(), 52u);
        EXPECT_EQ(LittleEndian32(root.bytes, 0), 0xFEEF04BDu);
        EXPECT_EQ(Version(LittleEndian32(root.bytes, 8), LittleEndian32(root.bytes, 12)),
                  "1.0.0.0");
        EXPECT_EQ(Version(LittleEndian32(root.bytes, 16), LittleEndian32(root.bytes, 20)),
                  "1.0.0.0");

        const VersionNode* strings = root.Child("StringFileInfo");
        ASSERT_NE(strings, nullptr);
        ASSERT_EQ(strings->children.size(), 1u);
        const VersionNode& table = strings->children[0];
        // The key is the language and then the code page in hex; only the language is checked.
        EXPECT_EQ(table.key.substr(0, 4), "0409");
        std::map<std::string, std::string> values;
        // A missing name later reads as an empty string, so its expectation fails without stopping
        // the test.
        for (const auto& entry : table.children) values[entry.key] = entry.text;
        EXPECT_EQ(values["FileVersion"], "1.00");
        EXPECT_EQ(values["ProductVersion"], "1.00");
        EXPECT_EQ(values["InternalName"], program.internalName);
        EXPECT_EQ(values["OriginalFilename"], program.file);

        const VersionNode* vars = root.Child("VarFileInfo");
        ASSERT_NE(vars, nullptr);
        const VersionNode* translation = vars->Child("Translation");
        ASSERT_NE(translation, nullptr);
        ASSERT_GE(translation->bytes.size(), 4u);
        // The low word is the language, the high word the code page.
        EXPECT_EQ(LittleEndian32(translation->bytes, 0) & 0xFFFF, 0x0409u);
    }
}

// Static imports are resolved before the program's first instruction, so each
// must be a KnownDLL: one that Windows always takes from the system folder,
// never from the folder the program was started from.
TEST(VersionRecord, ProgramsImportOnlyKnownDlls) {
    const std::set<std::string> system = {
        "kernel32.dll", "user32.dll",   "gdi32.dll",    "advapi32.dll", "shell32.dll",
        "ole32.dll",    "oleaut32.dll", "comdlg32.dll", "shlwapi.dll",  "msvcrt.dll"};
    for (const auto& program : kShippedPrograms) {
        const std::string exe = program.Path();
        SCOPED_TRACE(exe);
        std::istringstream lines(HostOutput(MingwTool("objdump") + " -p '" + exe + "'"));
        int imported = 0;
        for (std::string line; std::getline(lines, line);) {
            const auto at = line.find("DLL Name: ");
            if (at == std::string::npos) continue;
            // 10 is the length of "DLL Name: ".
            std::string name = line.substr(at + 10);
            // Import names may come in any case, while the set is in lower case.
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            EXPECT_TRUE(system.count(name)) << name;
            ++imported;
        }
        // Without this, a listing with no import lines would pass unnoticed.
        EXPECT_GT(imported, 0);
    }
}

}  // namespace
