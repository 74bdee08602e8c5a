// Starts Xvfb on a display number it picks itself (-displayfd), so tests
// running beside other servers never race for one.
#include "XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace {

// What the server writes to the pipe once it accepts clients: its number and
// a newline. Empty when it ends or stays silent.
std::string ReadDisplayNumber(int pipe) {
    std::string number;
    pollfd wait{pipe, POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 10000) > 0 && read(pipe, &c, 1) == 1 && c != '\n') number += c;
    return c == '\n' ? number : "";
}

}  // namespace

XvfbDisplay::XvfbDisplay(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(fds[1]);
    server_ = fork();
    if (server_ < 0) throw std::runtime_error("fork failed");
    if (server_ == 0) {
        close(fds[0]);
        setpgid(0, 0);
        // It reports every display number it finds taken; only the pipe matters.
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, 1);
            dup2(quiet, 2);
        }
        // A black root window, so that whatever is left on screen shows.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-br", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    const std::string number = ReadDisplayNumber(fds[0]);
    close(fds[0]);
    if (number.empty()) {
        Stop();
        throw std::runtime_error("Xvfb did not start at " + screen);
    }
    name_ = ":" + number;
    if (const char* display = std::getenv("DISPLAY")) {
        hadDisplay_ = true;
        previousDisplay_ = display;
    }
    setenv("DISPLAY", name_.c_str(), 1);
}

XvfbDisplay::~XvfbDisplay() {
    if (hadDisplay_) {
        setenv("DISPLAY", previousDisplay_.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
    Stop();
}

void XvfbDisplay::Stop() {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
}
