// The longest stretch in which a window could not repaint, seen from outside:
// a thread that pumps only paint messages still answers sent ones, so the
// longest round trip of a sent WM_NULL bounds the longest gap between paints.
#pragma once

#include <windows.h>

#include <atomic>

#include "Launch.h"

class RepaintGapProbe {
  public:
    explicit RepaintGapProbe(HWND window);
    RepaintGapProbe(const RepaintGapProbe&) = delete;
    RepaintGapProbe& operator=(const RepaintGapProbe&) = delete;
    ~RepaintGapProbe();

    // Ends the probing; the longest round trip in seconds.
    double Stop();

  private:
    static DWORD WINAPI Probe(void* self);

    HWND window_;
    std::atomic<bool> stop_{false};
    double longest_ = 0;
    ScopedKernelHandle thread_;
};
