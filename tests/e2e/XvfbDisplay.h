// A private X display of a chosen size for one test, from the scripts' own
// launcher (with-display.sh --new --screen): this object points DISPLAY at it
// and ends it again.
#pragma once

#include <sys/types.h>

#include <string>

class XvfbDisplay {
  public:
    // Throws std::runtime_error when the server does not come up.
    XvfbDisplay(int width, int height);
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;
    // Ends the display and gives DISPLAY back its earlier value.
    ~XvfbDisplay();

    const std::string& Name() const { return name_; }

  private:
    void Stop();

    pid_t launcher_ = -1;
    int keepAlive_ = -1;  // the launcher's command runs until this is closed
    std::string name_;
    bool hadDisplay_ = false;
    std::string previousDisplay_;
};
