// A Wine server told to end asks every process of its prefix to end, and
// waits half a second for them all to be gone: some never end that way (a
// thread of a library Wine does not know, such as libusb's), and an unreaped
// one counts as still there. So the harness kills them itself first, and
// reaps those Wine started as orphans (its services, a program another one
// started), which this process adopts rather than leave them to init.
#include "HarnessChildren.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::set<pid_t> startedHere;

struct ProcessStat {
    char state = 'X';
    pid_t parent = -1;
};

// From /proc/<pid>/stat; state 'X' once the process is gone.
ProcessStat StatOf(const fs::path& process) {
    std::ifstream file(process / "stat");
    std::string line;
    std::getline(file, line);
    ProcessStat stat;
    if (const auto afterName = line.rfind(')'); afterName != std::string::npos)
        std::istringstream(line.substr(afterName + 1)) >> stat.state >> stat.parent;
    return stat;
}

bool BelongsTo(const fs::path& process, const std::string& prefix) {
    std::ifstream environ(process / "environ", std::ios::binary);
    for (std::string entry; std::getline(environ, entry, '\0');)
        if (entry == "WINEPREFIX=" + prefix) return true;
    return false;
}

bool IsWineServer(const fs::path& process) {
    std::ifstream comm(process / "comm");
    std::string command;
    std::getline(comm, command);
    return command.rfind("wineserver", 0) == 0;
}

}  // namespace

void Started(pid_t child) {
    startedHere.insert(child);
}

void Reaped(pid_t child) {
    startedHere.erase(child);
}

void Reap(pid_t child) {
    waitpid(child, nullptr, 0);
    Reaped(child);
}

void AdoptOrphans() {
    prctl(PR_SET_CHILD_SUBREAPER, 1);
}

// The server, left alone, then ends at once and tidies up by itself. An
// orphan that has ended may still hold threads a library started, and a
// zombie no longer tells its prefix: this process's orphans are its own
// prefixes' processes, so those are killed too. The harness's own children
// are left to whoever waits for them.
void EndPrefixProcesses(const std::string& prefix) {
    std::vector<pid_t> orphans;
    for (const auto& process : fs::directory_iterator("/proc")) {
        const std::string name = process.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = std::stoi(name);
        const ProcessStat stat = StatOf(process.path());
        const bool orphan = stat.parent == getpid() && !startedHere.count(pid);
        const bool ofPrefix = !IsWineServer(process.path()) && BelongsTo(process.path(), prefix);
        if (!ofPrefix && !(orphan && stat.state == 'Z')) continue;
        kill(pid, SIGKILL);
        if (orphan) orphans.push_back(pid);
    }
    for (const pid_t pid : orphans) waitpid(pid, nullptr, 0);
}
