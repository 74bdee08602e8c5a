// Runs one step of the uninstall run; a failing step is skipped so the run goes
// on, and what it failed to remove is found afterwards by looking at the disk.
#pragma once

#include "platform/PlatformError.h"

template <class Step>
void SkipOnError(Step&& step) {
    try {
        step();
    } catch (const platform::PlatformError&) {
    }
}
