// Waiting for a state, on the host and inside the prefix alike: asks again
// after each pause until the answer holds or the time allowed has passed,
// then gives the last answer.
#pragma once

#include <chrono>

#ifdef _WIN32
#include <windows.h>
#else
#include <thread>
#endif

template <class Probe>
auto PollUntil(Probe probe, std::chrono::milliseconds pause, std::chrono::milliseconds allowed) {
    const auto deadline = std::chrono::steady_clock::now() + allowed;
    for (;;) {
        auto answer = probe();
        if (answer || std::chrono::steady_clock::now() > deadline) return answer;
#ifdef _WIN32
        // The programs' thread model has no std::this_thread.
        ::Sleep(static_cast<DWORD>(pause.count()));
#else
        std::this_thread::sleep_for(pause);
#endif
    }
}
