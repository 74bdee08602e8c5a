// The benchmark's hands and clock inside the Wine prefix: each command times
// one run on the performance counter and prints its figures on one line.
//   benchdriver start <title> <folder> <command line>
//       seconds from starting the program to its window <title> being visible
//   benchdriver start_nsis_mui <folder> <command line>
//       the same for the NSIS peer's wizard, until its first page's Next shows
//   benchdriver process <command line>
//       seconds from start to end, and the peak working set in bytes
//   benchdriver install <package folder>
//       starts setupwiz.exe there and walks to the options page; then the
//       seconds from the click on Next to the completion page, the setup
//       program's peak working set in bytes, and the longest time in seconds
//       the wizard took to answer a sent message meanwhile
//   benchdriver nsis_mui <command line>
//       starts the NSIS peer's wizard and walks it to its folder page; then the
//       seconds from the click on Install to its finish page, and its peak
//       working set in bytes there
//   benchdriver uninstall <uninstaller>
//       seconds from the Yes to the uninstaller's question until it reports
//       completion
// Exit codes: 0 done, 2 a program or window did not come, 1 bad usage.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>

#include "Clock.h"
#include "Launch.h"
#include "NsisWizard.h"
#include "RepaintGap.h"
#include "WindowSearch.h"
#include "Wizard.h"

namespace {

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.find_last_of('\\'));
}

int Start(const std::string& folder, const std::string& commandLine,
          const std::function<HWND()>& shownWindow) {
    const double start = Now();
    ScopedKernelHandle program = Launch(commandLine, folder);
    if (!program) return 2;
    const bool shown = PollEvery(kTimedPoll, shownWindow);
    const double seconds = Now() - start;
    EndProgram(program.Get());
    if (!shown) return 2;
    std::printf("%.6f\n", seconds);
    return 0;
}

int Process(const std::string& commandLine) {
    Finished run;
    if (!RunToEnd(commandLine, run)) return 2;
    std::printf("%.6f %llu\n", run.seconds, static_cast<unsigned long long>(run.peakBytes));
    return 0;
}

bool WalkToOptionsPage() {
    if (!Poll([] { return Showing(kWizard, kPageMarks[0]); })) return false;
    if (!Press(kWizard, "Next >") || !Poll([] { return Showing(kWizard, kPageMarks[1]); }))
        return false;
    return Press(kWizard, "Next >") && Poll([] { return Showing(kWizard, kPageMarks[2]); });
}

int Install(const std::string& package) {
    ScopedKernelHandle setup = Launch(Quoted(package + "\\setupwiz.exe"), package);
    if (!setup || !WalkToOptionsPage()) return 2;
    HWND next = Poll([] { return UsableButton(kWizard, "Next >"); });
    HWND completion = LabelIn(kWizard, kPageMarks[4]);
    if (!next || !completion) return 2;
    RepaintGapProbe probe(VisibleWindow(kWizard));
    const double start = Now();
    PostMessageA(next, BM_CLICK, 0, 0);
    const bool completed =
        PollEvery(kTimedPoll, [&] { return IsWindowVisible(completion) ? completion : nullptr; });
    const double seconds = Now() - start;
    const double gap = probe.Stop();
    const SIZE_T peak = PeakWorkingSet(setup.Get());
    if (!completed) return 2;
    // "No" ends the wizard without launching the program.
    Press(kWizard, "No");
    if (WaitForSingleObject(setup.Get(), 30000) != WAIT_OBJECT_0) EndProgram(setup.Get());
    std::printf("%.6f %llu %.6f\n", seconds, static_cast<unsigned long long>(peak), gap);
    return 0;
}

int NsisMui(const std::string& commandLine) {
    NsisInstall run;
    if (!WalkNsisWizard(commandLine, run)) return 2;
    std::printf("%.6f %llu\n", run.seconds, static_cast<unsigned long long>(run.peakBytes));
    return 0;
}

int Uninstall(const std::string& uninstaller) {
    ScopedKernelHandle program = Launch(Quoted(uninstaller), FolderOf(uninstaller));
    if (!program) return 2;
    HWND yes = Poll([] { return UsableButton(kConfirmation, "Yes"); });
    if (!yes) {
        EndProgram(program.Get());
        return 2;
    }
    const double start = Now();
    PostMessageA(yes, BM_CLICK, 0, 0);
    HWND ok = PollEvery(kTimedPoll, [] { return UsableButton(kUninstallDone, "OK"); });
    const double seconds = Now() - start;
    if (ok) PostMessageA(ok, BM_CLICK, 0, 0);
    if (WaitForSingleObject(program.Get(), 30000) != WAIT_OBJECT_0) EndProgram(program.Get());
    if (!ok) return 2;
    std::printf("%.6f\n", seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 1;
    const std::string command = argv[1];
    if (command == "start" && argc == 5) {
        const std::string title = argv[2];
        return Start(argv[3], argv[4], [&] { return VisibleWindow(title); });
    }
    if (command == "start_nsis_mui" && argc == 4) return Start(argv[2], argv[3], NsisFirstPage);
    if (command == "process") return Process(argv[2]);
    if (command == "install") return Install(argv[2]);
    if (command == "nsis_mui") return NsisMui(argv[2]);
    if (command == "uninstall") return Uninstall(argv[2]);
    return 1;
}
