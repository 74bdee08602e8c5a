// Every package file is checked against the digest the setup program was
// built with as it is copied: a file changed, cut short, lengthened or swapped
// for another is listed and not installed, the target left as it was (a
// system file kept), and everything else installed as before.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "InstallTestMachine.h"
#include "PeFixtures.h"

using namespace installtest;

namespace {

// Package files are altered on a simulated machine, the install is run, and what is left is
// compared with a clean run or with known bytes. The order of calls decides what counts as built:
// bytes written after the bench is set up no longer match their digest, while bytes written before
// RebuildWithPackage become the built ones. The first tests describe each case as a table row and
// derive the wanted state from it. The exact reason text below separates a refused file from one
// that failed to copy in some other way.
constexpr const char* kNotBuiltWith =
    "the package's file is not the one this setup program was built with";

// The name is relative to the package root: components lie there directly, while the other files
// carry an "include\" prefix.
std::string Package(const std::string& name) {
    return std::string(kPackage) + "\\" + name;
}

// Everything the run leaves where the user can see it: the installed folder,
// the uninstaller beside it, the system folder, and the statuses and boxes.
struct Outcome {
    // The keys are paths relative to the folder that was walked, so they have to be joined to
    // kInstalled before they can be compared with a full target path.
    std::map<std::string, std::string> installed, system;
    // Stays empty when there is no uninstaller, which is how a refused one is expected to look.
    std::string uninstaller;
    std::vector<Status> statuses;
    std::vector<std::string> boxes;
};

// Call this after the run. A clean and a faulty bench are both read through it, so the two results
// can be compared field by field.
Outcome OutcomeOf(InstallBench& bench) {
    // The values follow the order of the members. The uninstaller and the boxes start empty and
    // are filled in below, because one may be absent and the other needs filtering.
    Outcome outcome{bench.LayoutBelow(kInstallDir),
                    bench.LayoutBelow(kSystem),
                    "",
                    bench.recorder.statuses,
                    {}};
    const std::string uninstaller = std::string(kChosen) + "\\" + layout::kUninstaller;
    if (bench.Exists(uninstaller)) outcome.uninstaller = bench.Read(uninstaller);
    // Other boxes are left out because a run with a failure also shows its failure report, which
    // the clean run has no counterpart for.
    for (const auto& box : bench.sim.Dialogs().MessageBoxes())
        if (box.title == "Backup") outcome.boxes.push_back(box.text);
    return outcome;
}

// One row of the table: the change to make to one package file under given options, and the single
// failure that must be listed for it.
struct Fault {
    const char* name;
    int options;
    std::string packageFile;  // as the digests name it
    // Gets the bytes as built and returns the ones to put in their place. The result must differ
    // from the input, which the test asserts.
    std::function<std::string(const std::string& bytes)> change;
    FailureKind kind;
    // The item as the failure list spells it: a full path for copies and components, the bare file
    // name for the uninstaller.
    std::string target;
};

// Keeps the length, so only a check of the content can notice the change. The exclusive or with a
// non-zero value alters the byte whatever it was: 'a' (0x61) becomes 'A' (0x41). The input must
// not be empty, as there would be no byte to change.
std::string FlipOneByte(std::string bytes) {
    bytes[bytes.size() / 2] ^= 0x20;
    return bytes;
}

// The rows cover each failure kind used here, both places a component can go to, and changes that
// keep, shorten or lengthen the file.
const Fault kFaults[] = {
    {"a lesson with one byte changed", 0, "include\\3 - Playing Chords Part 1.rtf", FlipOneByte,
     FailureKind::Copy, kInstalled + "My Guitar lessons\\3 - Playing Chords Part 1.rtf"},
    {"the program with one byte changed", kSamples, "include\\sb360.exe", FlipOneByte,
     FailureKind::Copy, kInstalled + "sb360.exe"},
    {"the uninstaller with one byte changed", kSamples, "include\\Uninstall Strumbolt 3.6.exe",
     FlipOneByte, FailureKind::Uninstaller, layout::kUninstaller},
    {"a component with one byte changed, private install", kSamples, "msvbvm60.dll", FlipOneByte,
     FailureKind::Component, kInstalled + "msvbvm60.dll"},
    {"a component with one byte changed, system install", kSamples | kSystemInstall, "msvbvm60.dll",
     FlipOneByte, FailureKind::Component, std::string(kSystem) + "\\msvbvm60.dll"},
    {"an ocx cut short, system install", kSystemInstall, "Mscomctl.ocx",
     [](const std::string& bytes) { return bytes.substr(0, bytes.size() - 1); },
     FailureKind::Component, std::string(kSystem) + "\\Mscomctl.ocx"},
    {"a sample cut short", kSamples, "include\\house.sb4",
     [](const std::string& bytes) { return bytes.substr(0, 3); }, FailureKind::Copy,
     kInstalled + "Sample Music\\house.sb4"},
    {"a data file longer than built", 0, "include\\sb3.languagedata",
     [](const std::string& bytes) { return bytes + "\r\n"; }, FailureKind::Copy,
     kInstalled + "sb3.languagedata"},
    // "package:house.mid" and "package:soft1.mid" are of one size.
    {"a sample replaced by another package file of the same size", kSamples, "include\\house.mid",
     [](const std::string&) { return PackageBytes("soft1.mid"); }, FailureKind::Copy,
     kInstalled + "Sample Music\\house.mid"},
};

}  // namespace

TEST(InstallPackageCheck, AFileThatIsNotTheOneBuiltWithIsListedAndNotInstalled) {
    for (const auto& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        // The expectation comes from an undamaged run with the same options, so it needs no second
        // table of files, statuses and boxes.
        InstallBench clean;
        clean.Run(fault.options);
        ASSERT_TRUE(clean.form->Failures.empty()) << Describe(clean.form->Failures);
        const Outcome expected = OutcomeOf(clean);

        InstallBench bench;
        const std::string changed = fault.change(bench.Read(Package(fault.packageFile)));
        // A change that altered nothing would give a clean run and say nothing about the check, so
        // the row stops here.
        ASSERT_NE(changed, bench.Read(Package(fault.packageFile)));
        // Written after the bench is set up and with no rebuild, so the digest still belongs to
        // the old bytes.
        bench.sim.Files().WriteFile(Package(fault.packageFile), changed);
        bench.Run(fault.options);

        EXPECT_EQ(bench.form->Failures.size(), 1u) << Describe(bench.form->Failures);
        // Keeps front() off an empty list while the comparisons further down still run.
        if (bench.form->Failures.size() == 1) {
            const InstallFailure& failure = bench.form->Failures.front();
            EXPECT_EQ(failure.kind, fault.kind);
            EXPECT_EQ(failure.reason, kNotBuiltWith);
            EXPECT_EQ(failure.item, fault.target);
        }

        // Nothing else differs: the file's target is as it was before the
        // run, the original system file above all, and no temporary is left.
        Outcome outcome = OutcomeOf(bench);
        // Starts as the clean result and has just the refused file's effect undone, so any other
        // difference shows up as a failure.
        Outcome wanted = expected;
        // Takes the part after the last backslash: "...\msvbvm60.dll" gives "msvbvm60.dll".
        // Without a backslash the search gives npos, and npos + 1 wraps to 0, so the uninstaller's
        // bare name stays whole.
        const std::string relative = fault.target.substr(fault.target.find_last_of('\\') + 1);
        if (fault.kind == FailureKind::Uninstaller) {
            wanted.uninstaller.clear();
        } else if (fault.target.starts_with(kSystem)) {
            // The clean run put the package's component here, so the wanted entry goes back to the
            // bytes the machine had before. Components have no "include\" prefix, so the package
            // name also names the original.
            wanted.system[relative] = OriginalBytes(fault.packageFile.c_str());
        } else {
            // A plain lookup by key would miss the lesson: its failure says "My Guitar lessons"
            // where the installed folder is "My Guitar Lessons". SameName is used to match the two
            // spellings.
            for (auto it = wanted.installed.begin(); it != wanted.installed.end(); ++it)
                if (platform::SameName(kInstalled + it->first, fault.target)) {
                    // Erasing invalidates the iterator, so the loop must be left before it is
                    // advanced again.
                    wanted.installed.erase(it);
                    break;
                }
        }
        EXPECT_EQ(outcome.installed, wanted.installed);
        EXPECT_EQ(outcome.system, wanted.system);
        EXPECT_EQ(outcome.uninstaller, wanted.uninstaller);
        // A refused file still takes its step on the progress bar, so the sequence equals the
        // clean one.
        EXPECT_EQ(outcome.statuses, wanted.statuses);
        EXPECT_EQ(outcome.boxes, wanted.boxes);
        EXPECT_TRUE(bench.Temporaries().empty());
    }
}

// The two faults must stay distinguishable: a file with no digest gets the same reason as a
// changed one, while a missing file gets a different one.
TEST(InstallPackageCheck, AFileWithoutADigestIsRefusedAndAMissingOneListedAsBefore) {
    InstallBench bench;
    bench.package.Forget("include\\sb3.websitelinks");
    bench.Restart();
    bench.sim.Files().DeleteFiles(Package("include\\8 - Harmonics.rtf"));
    bench.Run(0);

    ASSERT_EQ(bench.form->Failures.size(), 2u) << Describe(bench.form->Failures);
    // The failures are listed in the order the run meets them, and the lessons come before the
    // program's data files.
    EXPECT_EQ(bench.form->Failures[0].item, kInstalled + "My Guitar lessons\\8 - Harmonics.rtf");
    EXPECT_NE(bench.form->Failures[0].reason, kNotBuiltWith);
    EXPECT_EQ(bench.form->Failures[1].item, kInstalled + "sb3.websitelinks");
    EXPECT_EQ(bench.form->Failures[1].reason, kNotBuiltWith);
    EXPECT_FALSE(bench.Exists(kInstalled + "sb3.websitelinks"));
    // A neighbouring data file is still installed, so one refusal does not stop the files around
    // it.
    EXPECT_EQ(bench.Read(kInstalled + "sb3.languagedata"), PackageBytes("sb3.languagedata"));
}

namespace {

// Fills in the image's certificate table entry: first the table's position, then its size, 4 bytes
// each. In a PE image this position is a file offset, not a memory address. The length of the
// image does not change, so a caller that wants bytes at that position has to append them itself.
std::string WithCertificateEntry(std::string image, std::uint32_t at, std::uint32_t size) {
    pefixture::Put32(image, pefixture::CertificateEntry(false), at);
    pefixture::Put32(image, pefixture::CertificateEntry(false) + 4, size);
    return image;
}

// A fault of a package image, made to the image as built: the setup program
// is signed by `setupSigner` ("" unsigned).
struct ImageFault {
    const char* name;
    std::string packageFile;
    int options;
    // Applied to the image the digest was made from. Returning it unchanged is allowed here, as
    // the first row does.
    std::function<std::string(const std::string& image)> change;
    std::string setupSigner;
    // True when the changed file must be installed byte for byte, false when it must be refused.
    bool installed;
};

}  // namespace

// The digest leaves out what signing changes; what is left is held to what a
// signature by the setup program's own signer makes of the file, or to nothing.
TEST(InstallPackageCheck, AnImageIsInstalledOnlyAsBuiltWithNoTableOrWithTheSetupsOwnSignature) {
    using namespace pefixture;
    // Signed without a publisher argument yields a signature that matches this signer, as the
    // accepted signed row shows.
    const std::string ours = SignerField(kPublisher);
    const std::string uninstaller = "include\\" + std::string(layout::kUninstaller);
    // The entry points at the old end of the file, where the new bytes begin: for an image of 8192
    // bytes it says offset 8192 and size 4096, and the file grows to 12288. The entry fits the
    // file exactly, so only the content of the table, plain filler, can give it away.
    const auto appended = [](const std::string& image) {
        return WithCertificateEntry(image, static_cast<std::uint32_t>(image.size()), 4096) +
               std::string(4096, 'x');
    };
    // The table's size is measured as what signing adds to the file, so the rows below do not
    // depend on a fixed signature length.
    const auto tableSize = [](const std::string& image) {
        return static_cast<std::uint32_t>(Signed(image).size() - image.size());
    };
    const ImageFault faults[] = {
        {"the unsigned uninstaller untouched", uninstaller, 0,
         [](const std::string& image) { return image; }, "", true},
        {"the uninstaller signed as the setup program is", uninstaller, 0,
         [](const std::string& image) { return Signed(image); }, ours, true},
        {"the uninstaller with bytes appended and its entry pointed at them", uninstaller, 0,
         appended, "", false},
        {"a component with bytes appended and its entry pointed at them, system install",
         "msvbvm60.dll", kSystemInstall, appended, ours, false},
        {"a table shorter than the file", uninstaller, 0,
         [](const std::string& image) { return Signed(image) + std::string(8, '\0'); }, ours,
         false},
        {"a table longer than the file", uninstaller, 0,
         [&](const std::string& image) {
             // The offset stays right, but the entry claims 8 bytes more than the file has after
             // it.
             return WithCertificateEntry(Signed(image), static_cast<std::uint32_t>(image.size()),
                                         tableSize(image) + 8);
         },
         ours, false},
        {"a bad entry length", uninstaller, 0,
         [&](const std::string& image) {
             std::string bytes = Signed(image);
             // A certificate table begins with its own 4-byte length. This makes it 8 larger than
             // the size in the image's entry, while the entry still fits the file.
             Put32(bytes, image.size(), tableSize(image) + 8);
             return bytes;
         },
         ours, false},
        {"non-zero padding", uninstaller, 0,
         [](const std::string& image) {
             std::string bytes = Signed(image);
             // Only the last byte changes, so every length still agrees and just the padding's
             // content is wrong.
             bytes.back() = 'x';
             return bytes;
         },
         ours, false},
        {"a signature swapped for another publisher's", uninstaller, 0,
         [](const std::string& image) { return Signed(image, false, "Another Publisher"); }, ours,
         false},
        {"a signed uninstaller beside an unsigned setup program", uninstaller, 0,
         [](const std::string& image) { return Signed(image); }, "", false},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        InstallBench bench;
        const std::string image = Image(8192);
        bench.sim.Files().WriteFile(Package(fault.packageFile), image);
        bench.package.SignAs(fault.setupSigner);
        // Must come after the image and the signer are set and before the changed bytes are
        // written, otherwise the changed file would count as the built one.
        bench.RebuildWithPackage();
        const std::string changed = fault.change(image);
        bench.sim.Files().WriteFile(Package(fault.packageFile), changed);
        bench.Run(fault.options);

        const bool system = fault.options & kSystemInstall;
        // The uninstaller goes into the chosen folder, beside the installed one. The component row
        // uses the system install, so its target is in the system folder.
        const std::string target = fault.packageFile == uninstaller
                                       ? std::string(kChosen) + "\\" + layout::kUninstaller
                                       : std::string(kSystem) + "\\" + fault.packageFile;
        if (fault.installed) {
            EXPECT_TRUE(bench.form->Failures.empty()) << Describe(bench.form->Failures);
            // An accepted signature is installed along with the file, so the bytes are those of
            // the signed image and not of the one built.
            EXPECT_EQ(bench.Read(target), changed);
        } else {
            EXPECT_EQ(bench.form->Failures.size(), 1u) << Describe(bench.form->Failures);
            if (!bench.form->Failures.empty()) {
                EXPECT_EQ(bench.form->Failures.front().reason, kNotBuiltWith);
                EXPECT_EQ(bench.form->Failures.front().item,
                          system ? target : std::string(layout::kUninstaller));
            }
            // A refused component leaves the machine's own file behind; the uninstaller had no
            // earlier file, so nothing may be there.
            if (system)
                EXPECT_EQ(bench.Read(target), OriginalBytes(fault.packageFile));
            else
                EXPECT_FALSE(bench.Exists(target));
        }
        EXPECT_TRUE(bench.Temporaries().empty());
    }
}

// A scanner may hold the refused temporary in the system folder: it is
// deleted when Windows starts next, never renamed, and the failure is listed
// as any refused file is; where the schedule is refused too, still listed.
TEST(InstallPackageCheck, ARefusedTemporaryThatCannotBeDeletedGoesAtTheNextRestart) {
    const std::string target = std::string(kSystem) + "\\msvbvm60.dll";
    // Worked out before the run, because the lock needs the path of a file that the copy has yet
    // to create.
    const std::string temporary = platform::CopyTemporaryFor(target);
    for (bool scheduleRefused : {false, true}) {
        SCOPED_TRACE(scheduleRefused ? "the schedule refused" : "scheduled");
        InstallBench bench;
        bench.sim.Files().WriteFile(Package("msvbvm60.dll"), "changed runtime");
        // With the lock held, the refused temporary cannot be deleted directly, which forces the
        // run to fall back on the restart.
        bench.sim.Files().Lock(temporary);
        // Scheduling for the restart goes through MoveFileEx, so this rule takes away the fallback
        // too.
        if (scheduleRefused) bench.sim.GetFaults().Add(platform::sim::FaultRule::Of("MoveFileEx"));
        bench.Run(kSystemInstall);

        ASSERT_EQ(bench.form->Failures.size(), 1u) << Describe(bench.form->Failures);
        EXPECT_EQ(bench.form->Failures.front().item, target);
        EXPECT_EQ(bench.form->Failures.front().reason, kNotBuiltWith);
        EXPECT_EQ(bench.Read(target), OriginalBytes("msvbvm60.dll"));
        // The whole list is compared, so in the scheduled case the temporary must be the one
        // entry, and in the refused case nothing may be pending.
        EXPECT_EQ(bench.sim.Files().DeletesAtRestart(), scheduleRefused
                                                            ? std::vector<std::string>{}
                                                            : std::vector<std::string>{temporary});
    }
}
