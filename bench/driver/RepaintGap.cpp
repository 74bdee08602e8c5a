// The longest stretch in which a window could not repaint.
#include "RepaintGap.h"

#include "Clock.h"

namespace {

// Longer than any install run: a window that never answers shows as a gap this long.
constexpr UINT kAnswerTimeoutMs = 60000;

}  // namespace

RepaintGapProbe::RepaintGapProbe(HWND window) : window_(window) {
    thread_.Reset(CreateThread(nullptr, 0, Probe, this, 0, nullptr));
}

RepaintGapProbe::~RepaintGapProbe() {
    Stop();
}

double RepaintGapProbe::Stop() {
    stop_ = true;
    if (thread_) {
        WaitForSingleObject(thread_.Get(), INFINITE);
        thread_.Reset();
    }
    return longest_;
}

DWORD WINAPI RepaintGapProbe::Probe(void* self) {
    auto& probe = *static_cast<RepaintGapProbe*>(self);
    while (!probe.stop_) {
        const double sent = Now();
        DWORD_PTR answer = 0;
        SendMessageTimeoutA(probe.window_, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerTimeoutMs, &answer);
        const double roundTrip = Now() - sent;
        if (roundTrip > probe.longest_) probe.longest_ = roundTrip;
        Sleep(1);
    }
    return 0;
}
