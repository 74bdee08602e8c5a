// Drives the install run on the real Windows layer for the end-to-end tests,
// with the wizard's options set as a user would set them:
//   installrun run <report file> <chosen folder> <options> [system folder]
//       from the package folder it is in, taken as it is (its digests are made
//       when it starts, and it is signed as the folder's setupwiz.exe is); options: four digits for
//       chkOption(0) to chkOption(3); the report gets InstallDir and one line per failure; the exit
//       code is the failure count; the system folder is the answer to the prompt that ticking
//       option 3 shows
//   installrun open <document>     the shell's "open" verb on a document
//   installrun open-from-desktop <document>
//                                  the same, carried out by the desktop's shell
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "PackageTable.h"
#include "frmMain.h"
#include "platform/FileDigest.h"
#include "platform/PlatformError.h"
#include "platform/win32/Win32Machine.h"

namespace {

constexpr int kUsage = 100;
constexpr int kSetupFailed = 101;

// Real message boxes; the input box answered as the user would have typed.
class TypedAnswer : public platform::Dialogs {
  public:
    TypedAnswer(platform::Dialogs& real, std::string answer)
        : real_(real), answer_(std::move(answer)) {}
    int MsgBox(const std::string& text, int style, const std::string& title) override {
        return real_.MsgBox(text, style, title);
    }
    std::string InputBox(const std::string&, const std::string&) override { return answer_; }

  private:
    platform::Dialogs& real_;
    std::string answer_;
};

void DigestPackage(platform::FileSystem& files, PackageTable& table, const std::string& folder,
                   const std::string& prefix = "") {
    for (const auto& name : files.ListFolder(folder)) {
        const std::string path = folder + "\\" + name;
        if (files.Inspect(path).isFolder) {
            DigestPackage(files, table, path, prefix + name + "\\");
        } else {
            std::ifstream in(path, std::ios::binary);
            table.Add(prefix + name, std::string(std::istreambuf_iterator<char>(in), {}));
        }
    }
}

// Who signed a file, as the setup program reads its own signature.
std::string SignerOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    platform::FileDigester digester;
    digester.Add(bytes.data(), bytes.size());
    digester.Finish();
    return digester.Signer().value_or(std::string());
}

int Run(platform::Machine& real, int argc, char** argv) {
    if (argc < 5 || std::string(argv[4]).size() != 4) return kUsage;
    TypedAnswer dialogs(real.dialogs, argc > 5 ? argv[5] : "");
    platform::Machine machine{real.files,      dialogs,      real.registry, real.shell,
                              real.scriptHost, real.program, real.gdi,      real.toolkit};
    PackageTable package;
    DigestPackage(real.files, package, real.files.OwnFolder());
    package.SignAs(SignerOf(real.files.OwnFolder() + "\\setupwiz.exe"));
    frmMain form(machine, package.Check());
    auto& controls = form.Form();
    controls.Get<platform::DirList>("Dir2").SetPath(argv[3]);
    for (int i = 0; i < 4; ++i)
        controls.Get<platform::CheckBox>("chkOption", i).SetValue(argv[4][i] - '0');

    form.RunInstall();

    FILE* report = std::fopen(argv[2], "wb");
    if (!report) return kSetupFailed;
    std::fprintf(report, "InstallDir=%s\n", form.InstallDir.c_str());
    for (const auto& failure : form.Failures)
        std::fprintf(report, "failed: %s: %s\n", failure.item.c_str(), failure.reason.c_str());
    std::fclose(report);
    return static_cast<int>(form.Failures.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return kUsage;
    const std::string command = argv[1];
    try {
        platform::win32::Win32Machine machine;
        if (command == "run") return Run(machine.Machine(), argc, argv);
        auto& shell = machine.Machine().shell;
        if (command == "open")
            return shell.ShellExecuteA(0, "open", argv[2], "", "", 1) > 32 ? 0 : kSetupFailed;
        if (command == "open-from-desktop")
            return shell.ShellExecuteFromDesktop("open", argv[2], "", "", 1) >= 0 ? 0
                                                                                  : kSetupFailed;
    } catch (const platform::PlatformError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return kSetupFailed;
    }
    return kUsage;
}
