// What Windows looks for in the shipped images and Wine does not: the flags of
// Windows' own binary checks, each program's manifest, and, for the 32-bit
// build, code that is right at the 4-byte stack alignment 32-bit Windows
// promises (Wine's own DLLs keep 16 bytes, so no run under Wine can show it).
// Read from the images with objdump and wrestool and from their headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "PeImage.h"
#include "ShippedPrograms.h"

namespace {

constexpr std::uint16_t kHighEntropyVa = 0x0020, kDynamicBase = 0x0040, kNxCompat = 0x0100,
                        kNoSeh = 0x0400, kTerminalServerAware = 0x8000;
constexpr std::uint32_t kShared = 0x10000000, kExecute = 0x20000000, kWrite = 0x80000000;
constexpr int kRelocationDirectory = 5, kLoadConfigDirectory = 10;

// One instruction of objdump's listing: its address, mnemonic and operands.
struct Instruction {
    std::uint64_t address;
    std::string mnemonic, operands;
};

std::vector<Instruction> Disassembly(const std::string& exe) {
    std::istringstream lines(
        HostOutput(MingwTool("objdump") + " -d -w --no-show-raw-insn -j .text '" + exe + "'"));
    static const std::regex kLine(R"(^\s*([0-9a-f]+):\s+(\S+)\s*(.*)$)");
    std::vector<Instruction> instructions;
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_match(line, match, kLine))
            instructions.push_back({std::stoull(match[1], nullptr, 16), match[2], match[3]});
    }
    return instructions;
}

// A legacy SSE instruction whose 16-byte memory operand must be 16-byte
// aligned: all but the unaligned moves and those that read 8 bytes or fewer.
bool NeedsAlignedMemory(const Instruction& insn) {
    static const std::regex kTolerant(
        R"(^(movups|movupd|movdqu|lddqu|movd|movq|movlps|movhps|movlpd|movhpd|movddup|)"
        R"(pinsr[bwdq]|pextr[bwdq]|insertps|extractps|pmov[sz]x[bwd][wdq]|)"
        R"((add|sub|mul|div|sqrt|min|max|rcp|rsqrt|round|u?comi|cmp[a-z]*|mov)s[sd]|)"
        R"(cvtt?(ss|sd|si)2[a-z0-9]*|cvt(ps2pd|dq2pd|pi2p[sd]|t?ps2pi|t?pd2pi))[lqwb]?$)");
    static const std::regex kAlignedVex(R"(^vmov(aps|apd|dqa|dqa32|dqa64|ntps|ntpd|ntdq|ntdqa)$)");
    if (insn.operands.find("%xmm") == std::string::npos ||
        insn.operands.find('(') == std::string::npos)
        return false;
    if (insn.mnemonic[0] == 'v') return std::regex_match(insn.mnemonic, kAlignedVex);
    return !std::regex_match(insn.mnemonic, kTolerant);
}

bool AddressesTheStack(const Instruction& insn) {
    return std::regex_search(insn.operands, std::regex(R"(\(%e[sb]p[,)])"));
}

bool RealignsTheStack(const Instruction& insn) {
    return insn.mnemonic == "and" &&
           std::regex_match(insn.operands, std::regex(R"(\$0xf+[0-9a-f]0,%esp)"));
}

// Every aligned SSE access to a stack slot, named by address, that lies in a
// function that does not realign its stack before it.
std::vector<std::string> UnalignedStackAccesses(const std::string& exe) {
    std::string bytes = ReadHostFile(exe);
    const PeImage image(bytes);
    const std::vector<PeImage::Function> functions = image.UnwindFunctions();
    EXPECT_FALSE(functions.empty()) << "no unwind table to find the functions by";
    const std::vector<Instruction> code = Disassembly(exe);
    std::vector<std::string> faults;
    for (const Instruction& insn : code) {
        if (!NeedsAlignedMemory(insn) || !AddressesTheStack(insn)) continue;
        std::ostringstream where;
        where << std::hex << insn.address << " " << insn.mnemonic << " " << insn.operands;
        const auto function = std::find_if(functions.begin(), functions.end(), [&](const auto& f) {
            return f.begin <= insn.address && insn.address < f.end;
        });
        if (function == functions.end()) {
            faults.push_back(where.str() + " (in no function of the unwind table)");
            continue;
        }
        const bool realigned = std::any_of(code.begin(), code.end(), [&](const Instruction& other) {
            return function->begin <= other.address && other.address < insn.address &&
                   RealignsTheStack(other);
        });
        if (!realigned) faults.push_back(where.str());
    }
    return faults;
}

TEST(ShippedImage, CarriesTheFlagsOfWindowsBinaryChecks) {
    for (const ShippedProgram& program : kShippedPrograms) {
        SCOPED_TRACE(program.Path());
        const PeImage image(ReadHostFile(program.Path()));
        const std::uint16_t flags = image.DllCharacteristics();
        EXPECT_TRUE(flags & kDynamicBase);
        EXPECT_GT(image.DataDirectory(kRelocationDirectory).size, 0u) << "relocations stripped";
        EXPECT_TRUE(flags & kNxCompat);
        EXPECT_TRUE(flags & kTerminalServerAware);
        EXPECT_EQ(static_cast<bool>(flags & kHighEntropyVa), image.Is64Bit());
        for (const PeImage::Section& section : image.Sections()) {
            EXPECT_FALSE((section.characteristics & kWrite) && (section.characteristics & kExecute))
                << section.name << " is writable and executable";
            EXPECT_FALSE((section.characteristics & kWrite) && (section.characteristics & kShared))
                << section.name << " is writable and shared between processes";
        }
        if (image.Is64Bit()) continue;  // x64 handlers are in tables, always checked
        // The linker writes no SafeSEH table, so the image must say that it
        // registers no handler at all, and hold to it: a frame registered at
        // %fs:0 would then end the process when an exception passes it.
        EXPECT_EQ(image.DataDirectory(kLoadConfigDirectory).size, 0u);
        EXPECT_TRUE(flags & kNoSeh);
        for (const Instruction& insn : Disassembly(program.Path()))
            EXPECT_EQ(insn.operands.find("%fs:0x0,"), std::string::npos)
                << std::hex << insn.address << " registers an SEH frame";
    }
}

TEST(ShippedImage, ManifestAsksForAdministratorOnWindows7To11Themed) {
    const char* kWindows[] = {
        "35138b9a-5d96-4fbd-8e2d-a2440225f93a", "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",
        "1f676c76-80e1-4239-95bb-83d0f6d0da78", "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"};
    for (const ShippedProgram& program : kShippedPrograms) {
        SCOPED_TRACE(program.Path());
        const std::string manifest =
            HostOutput("wrestool -x --raw --type=24 --name=1 '" + program.Path() + "'");
        ASSERT_FALSE(manifest.empty()) << "no manifest";
        EXPECT_NE(manifest.find(R"(<requestedExecutionLevel level="requireAdministrator")"),
                  std::string::npos);
        for (const char* id : kWindows)
            EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"{") + id + "}\"/>"),
                      std::string::npos)
                << id;
        EXPECT_NE(manifest.find(R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")"),
                  std::string::npos);
        EXPECT_NE(manifest.find(">system</dpiAwareness>"), std::string::npos);
        EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos);
        EXPECT_NE(manifest.find("<description>" + program.description + "</description>"),
                  std::string::npos);
    }
}

TEST(ShippedImage, Every32BitFunctionThatNeeds16ByteStackAlignmentRealigns) {
    if (BuildArchitecture() != "i686")
        GTEST_SKIP() << "64-bit Windows calls every function at 16-byte alignment";
    for (const ShippedProgram& program : kShippedPrograms) {
        SCOPED_TRACE(program.Path());
        EXPECT_EQ(UnalignedStackAccesses(program.Path()), std::vector<std::string>{});
    }
}

}  // namespace
