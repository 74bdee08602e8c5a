// Starting the programs under measurement, and their memory.
#include "Launch.h"

#include <psapi.h>

#include <algorithm>
#include <vector>

#include "Clock.h"

namespace {

// Often enough to see the peak of an installer that runs a tenth of a
// second; seldom enough not to take the CPU from it.
constexpr DWORD kMemoryPollMs = 5;

}  // namespace

ScopedKernelHandle Launch(const std::string& commandLine, const std::string& folder) {
    // The child can use the NUL handle only because it is marked inheritable here and
    // CreateProcessA is told to pass inheritable handles on; either one alone would not do.
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    platform::win32::ScopedFile nul(CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE,
                                                &inheritable, OPEN_EXISTING, 0, nullptr));
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nul.Get();
    startup.hStdOutput = nul.Get();
    startup.hStdError = nul.Get();
    // CreateProcessA takes a writable, null-terminated buffer, so the line is copied out of the
    // const string.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &info))
        return ScopedKernelHandle();
    CloseHandle(info.hThread);
    return ScopedKernelHandle(info.hProcess);
}

SIZE_T PeakWorkingSet(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    // The 0 given on failure is harmless to RunToEnd, whose maximum keeps the largest reading so
    // far.
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) return 0;
    return counters.PeakWorkingSetSize;
}

void EndProgram(HANDLE process) {
    // A wait of 0 ms only asks whether the process still runs. TerminateProcess returns before the
    // process is gone, hence the second wait, of at most 30 s.
    if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) TerminateProcess(process, 0);
    WaitForSingleObject(process, 30000);
}

bool RunToEnd(const std::string& commandLine, Finished& result) {
    const double start = Now();
    ScopedKernelHandle process = Launch(commandLine);
    if (!process) return false;
    SIZE_T peak = 0;
    // The wait is also the pause between readings: it returns as soon as the process ends, so the
    // time is not rounded up to the next poll.
    while (WaitForSingleObject(process.Get(), kMemoryPollMs) == WAIT_TIMEOUT)
        peak = std::max(peak, PeakWorkingSet(process.Get()));
    result.seconds = Now() - start;
    result.peakBytes = peak;
    return true;
}
