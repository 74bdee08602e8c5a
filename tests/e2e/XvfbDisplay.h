// A private X display of a chosen size for one test: an Xvfb server that this
// object starts, points DISPLAY at, and stops again.
#pragma once

#include <sys/types.h>

#include <string>

class XvfbDisplay {
  public:
    // Throws std::runtime_error when the server does not come up.
    XvfbDisplay(int width, int height);
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;
    // Stops the server and gives DISPLAY back its earlier value.
    ~XvfbDisplay();

    const std::string& Name() const { return name_; }

  private:
    void Stop();

    pid_t server_ = -1;
    std::string name_;
    bool hadDisplay_ = false;
    std::string previousDisplay_;
};
