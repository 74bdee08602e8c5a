// Starting the programs under measurement, and their memory.
#pragma once

#include <windows.h>

#include <string>

#include "platform/win32/ScopedHandle.h"

using platform::win32::ScopedKernelHandle;

// Starts the command line as given, without Wine's quoting of blanks, in
// `folder` when one is given; standard output and errors go to NUL. An empty
// handle when the program cannot start.
ScopedKernelHandle Launch(const std::string& commandLine, const std::string& folder = "");

// The largest working set the process has had so far, in bytes.
SIZE_T PeakWorkingSet(HANDLE process);

// Ends a program the measurement no longer needs, and waits until it is gone.
void EndProgram(HANDLE process);

struct Finished {
    double seconds = 0;
    SIZE_T peakBytes = 0;
};

// Runs the command line to its end. The working set is polled meanwhile: an
// ended process has no counters left under Wine.
bool RunToEnd(const std::string& commandLine, Finished& result);
