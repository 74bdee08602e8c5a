// The setup wizard under Wine, driven through the UI driver.
#include "WizardSession.h"

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "PollUntil.h"
#include "platform/CaseInsensitive.h"

namespace fs = std::filesystem;

std::string ProgramFilesFolder() {
    return BuildArchitecture() == "i686" ? "C:\\Program Files (x86)" : "C:\\Program Files";
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string FileInAnyCase(const std::string& folder, const std::string& name) {
    // Iterating over a missing folder would throw, so that case falls through to the plain joined
    // path, which callers can then test with fs::exists. A planted "COMDLG32.OCX" is found when
    // asked for as "comdlg32.ocx".
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (platform::SameName(entry.path().filename().string(), name))
                return entry.path().string();
    return folder + "/" + name;
}

bool Eventually(const std::function<bool()>& holds) {
    return PollUntil(holds, std::chrono::milliseconds(100), std::chrono::seconds(20));
}

WizardSession::WizardSession(WinePrefix& wine) : wine_(wine) {
    const std::string package = wine.HostPath(kDownloadedPackage);
    // A package already in the prefix is left as it is, so a test can put an altered one there
    // first, and later sessions in the same prefix reuse it.
    if (!fs::exists(package)) {
        fs::create_directories(fs::path(package).parent_path());
        fs::copy(PackageDir(), package, fs::copy_options::recursive);
    }
    process_ = wine.Start({std::string(kDownloadedPackage) + "\\setupwiz.exe"}, kDownloadedPackage);
    if (wine.Ui({"wait", kWizard}) != 0) throw std::runtime_error("the wizard did not appear");
}

std::string WizardSession::Text(const std::string& title) const {
    std::string text;
    wine_.Ui({"text", title}, &text);
    return text;
}

// The page number indexes kPageMarks unchecked, so it must be 0 to 4.
bool WizardSession::ShowsPage(int page) const {
    return Eventually([&] {
        const std::string text = Text();
        int shown = 0;
        for (const char* mark : kPageMarks) shown += Contains(text, mark);
        // Exactly one mark must show: if the texts of two pages are visible at once the count is
        // 2, and the poll goes on.
        return shown == 1 && Contains(text, kPageMarks[page]);
    });
}

bool WizardSession::Shows(const std::string& command, const std::string& argument,
                          const std::string& expected) const {
    // The command runs again on every poll, so it should only read state, as "checked" does; a
    // "click" could be repeated. The whole output must match, its newline included.
    return Eventually([&] {
        std::string output;
        Do(command, argument, &output);
        return output == expected;
    });
}

int WizardSession::Do(const std::string& command, const std::string& argument,
                      std::string* output) const {
    return DoOn(kWizard, command, argument, output);
}

int WizardSession::DoOn(const std::string& title, const std::string& command,
                        const std::string& argument, std::string* output) const {
    std::vector<std::string> args{command, title};
    // An empty argument is left out, so Do("close") passes just the command and the title.
    if (!argument.empty()) args.push_back(argument);
    return wine_.Ui(args, output);
}

void WizardSession::Capture(const std::string& name) const {
    EXPECT_EQ(Do("painted", ""), 0) << "the wizard did not finish painting " << name;
    Screenshot("wizard-" + name);
}

int WizardSession::Ended(int timeoutSeconds) {
    if (process_ < 0) return -1;
    const int code = wine_.Wait(process_, timeoutSeconds);
    // Once forgotten, the process is not signalled by a later Stop() or Kill(), and a second
    // Ended() returns -1 at once.
    process_ = -1;
    return code;
}

void WizardSession::Stop() const {
    // The guard matters: kill() with -1 would signal every process this user may signal. The id is
    // kept, because SIGKILL also ends a stopped process.
    if (process_ >= 0) kill(process_, SIGSTOP);
}

void WizardSession::Kill() {
    if (process_ < 0) return;
    // The program runs in the Wine process started for it; the Wine server
    // then closes its handles and windows, as Windows does for a dead process.
    kill(process_, SIGKILL);
    wine_.Wait(process_, 30);
    process_ = -1;
}
