#include "tools/qzamqpws/windows/Countdown.h"

#include <cstdio>

namespace qz::tool {

namespace {

// Long enough for a call that needs no wait to return unseen.
constexpr DWORD kFirstShowMs = 400;

} // namespace

Countdown::Countdown(DWORD seconds)
    : seconds_(seconds), stop_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
    if (stop_ != nullptr) {
        thread_ = CreateThread(nullptr, 0, &Countdown::Run, this, 0, nullptr);
    }
}

Countdown::~Countdown() {
    if (thread_ != nullptr) {
        SetEvent(stop_);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
    if (stop_ != nullptr) {
        CloseHandle(stop_);
    }
    if (shown_) {
        std::fputs("\r                                                  \r", stderr);
        // Progress only: there is nothing to do when the terminal takes it badly.
        static_cast<void>(std::fflush(stderr));
    }
}

DWORD WINAPI Countdown::Run(void *self) {
    auto *countdown = static_cast<Countdown *>(self);
    const ULONGLONG started = GetTickCount64();
    DWORD wait = kFirstShowMs;
    while (WaitForSingleObject(countdown->stop_, wait) == WAIT_TIMEOUT) {
        const ULONGLONG elapsedMs = GetTickCount64() - started;
        const ULONGLONG totalMs = static_cast<ULONGLONG>(countdown->seconds_) * 1000;
        if (elapsedMs < totalMs) {
            const ULONGLONG left = (totalMs - elapsedMs + 999) / 1000;
            std::fprintf(stderr, "\rwaiting for the service to come up: %2llu s left ", left);
            // Wake at the next whole second of the wait.
            wait = static_cast<DWORD>((totalMs - elapsedMs) % 1000);
            wait = wait == 0 ? 1000 : wait;
        } else {
            std::fputs("\rchecking whether the service runs...              ", stderr);
            wait = INFINITE;
        }
        static_cast<void>(std::fflush(stderr));
        countdown->shown_ = true;
    }
    return 0;
}

} // namespace qz::tool
