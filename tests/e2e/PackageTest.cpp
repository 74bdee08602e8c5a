// The assembled demo package: every name the setup program copies is there
// with content of its kind, and the stand-in application shows and records
// the document it was started with.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "DrumBeatNames.h"
#include "WineHarness.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

const std::set<std::string> kTop = {"setupwiz.exe", "include",      "Midifl32.ocx", "msvbvm60.dll",
                                    "Tabctl32.ocx", "comdlg32.ocx", "Mscomctl.ocx", "richtx32.ocx"};

const std::set<std::string> kLessons = {
    "1 - Getting Started.rtf",          "2 - Picking.rtf",
    "3 - Playing Chords Part 1.rtf",    "4 - Playing Chords Part 2.rtf",
    "5 - Hammer-ons and Pull-offs.rtf", "6 - String Bending.rtf",
    "7 - Sliding and Vibrato.rtf",      "8 - Harmonics.rtf"};

const std::set<std::string> kMidi = {"house.mid", "moonlight sonata.mid", "soft1.mid"};

// The names in the include folder that belong to none of the other lists; the first test joins
// them all into one set.
const std::set<std::string> kOtherIncluded = {"sb360.exe",        "sb3.languagedata",
                                              "sb3.websitelinks", "Uninstall Strumbolt 3.6.exe",
                                              "house.sb4",        "soft2.sb4"};

// Needs at + 4 bytes to be there, which callers check first. The highest byte comes first: 00 00
// 01 02 gives 0x102. The cast keeps bytes from 0x80 up from being sign-extended into the result.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

TEST(Package, HoldsEveryFileTheSetupProgramCopiesUnderItsName) {
    EXPECT_EQ(Names(PackageDir()), kTop);
    std::set<std::string> included = kOtherIncluded;
    included.insert(kLessons.begin(), kLessons.end());
    included.insert(kMidi.begin(), kMidi.end());
    included.insert(kDrumBeatsInPackage.begin(), kDrumBeatsInPackage.end());
    EXPECT_EQ(Names(PackageDir() + "/include"), included);
}

TEST(Package, LessonsAreRtfAndSamplesAreStandardMidiFiles) {
    for (const auto& name : kLessons) {
        const std::string text = ReadHostFile(PackageDir() + "/include/" + name);
        EXPECT_EQ(text.rfind("{\\rtf1", 0), 0u) << name;
        EXPECT_GT(text.size(), 800u) << name << " is no real lesson";
    }
    for (const auto& name : kMidi) {
        SCOPED_TRACE(name);
        const std::string midi = ReadHostFile(PackageDir() + "/include/" + name);
        // Guards the fixed offsets below: 14 bytes of header chunk, 8 of track header, and the
        // closing event with its delta time.
        ASSERT_GT(midi.size(), 26u);
        EXPECT_EQ(midi.substr(0, 4), "MThd");
        // The header chunk's body is 6 bytes, so with its 8 bytes of name and length it ends at
        // 14, where the track must start. The track's own length is at 18 and its data at 22: a
        // file of 100 bytes must state 78.
        EXPECT_EQ(BigEndian32(midi, 4), 6u);
        EXPECT_EQ(midi.substr(14, 4), "MTrk");
        // One track that runs exactly to the file's end and closes with End of Track.
        EXPECT_EQ(BigEndian32(midi, 18), midi.size() - 22);
        // The length is given because the text holds a zero byte, at which a plain literal would
        // end.
        EXPECT_EQ(midi.substr(midi.size() - 3), std::string("\xFF\x2F\x00", 3));
    }
}

TEST(Package, StandInShowsAndRecordsTheDocumentItWasStartedWith) {
    SKIP_UNLESS_BUILD_RUNS();
    WinePrefix wine;
    const std::string folder = "C:\\Strumbolt Test";
    fs::create_directories(wine.HostPath(folder));
    fs::copy_file(PackageDir() + "/include/sb360.exe", wine.HostPath(folder + "\\sb360.exe"));
    const std::string log = wine.HostPath(folder + "\\sb360-opened.txt");

    // The order matters: the log grows from one start to the next, so the second row expects the
    // first one's line followed by an empty one.
    const struct {
        std::vector<std::string> arguments;
        std::string shown;
        std::string logged;
    } cases[] = {
        {{"C:\\My Songs\\house song.sb4"},
         "Document: C:\\My Songs\\house song.sb4",
         "C:\\My Songs\\house song.sb4\r\n"},
        {{}, "Started without a document.", "C:\\My Songs\\house song.sb4\r\n\r\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> command{folder + "\\sb360.exe"};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        const pid_t app = wine.Start(command);
        std::string shown;
        EXPECT_EQ(wine.Ui({"text", "Strumbolt 3.6"}, &shown), 0);
        Screenshot(c.arguments.empty() ? "sb360-no-document" : "sb360-document");
        EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
        // Closed before the next round, so that the window title means only one running program,
        // and Wait has an end to collect.
        EXPECT_EQ(wine.Ui({"close", "Strumbolt 3.6"}), 0);
        EXPECT_EQ(wine.Wait(app, 60), 0);
        EXPECT_EQ(ReadHostFile(log), c.logged);
    }
}

}  // namespace
