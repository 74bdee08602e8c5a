// The launcher runs a command that prints the display's name and then reads
// a pipe until this side closes it: the display lives exactly as long as this
// object, or as this process, whichever ends first.
#include "XvfbDisplay.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace {

// The first line the command writes: the display's name. Empty when the
// launcher ends or stays silent.
std::string ReadLine(int pipe) {
    std::string line;
    pollfd wait{pipe, POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 15000) > 0 && read(pipe, &c, 1) == 1 && c != '\n') line += c;
    return c == '\n' ? line : "";
}

}  // namespace

XvfbDisplay::XvfbDisplay(int width, int height) {
    int announce[2], keepAlive[2];
    if (pipe(announce) != 0 || pipe(keepAlive) != 0) {
        throw std::runtime_error("cannot make pipes for the display");
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height);
    launcher_ = fork();
    if (launcher_ < 0) throw std::runtime_error("fork failed");
    if (launcher_ == 0) {
        dup2(keepAlive[0], 0);
        dup2(announce[1], 1);
        for (int fd : {announce[0], announce[1], keepAlive[0], keepAlive[1]}) close(fd);
        execlp("bash", "bash", STRUMBOLT_DISPLAY_SCRIPT, "--new", "--screen", screen.c_str(), "sh",
               "-c", "echo \"$DISPLAY\"; exec cat >/dev/null", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(announce[1]);
    close(keepAlive[0]);
    keepAlive_ = keepAlive[1];
    name_ = ReadLine(announce[0]);
    close(announce[0]);
    if (name_.empty()) {
        Stop();
        throw std::runtime_error("Xvfb did not start at " + screen);
    }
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
    close(keepAlive_);
    waitpid(launcher_, nullptr, 0);
}
