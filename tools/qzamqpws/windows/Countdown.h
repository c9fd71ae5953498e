#pragma once

#include <windows.h>

namespace qz::tool {

// Counts down the start-up call's 20-second wait on stderr, once a second on one line, from a
// thread of its own, while the caller's thread is inside the call. A call that returns at
// once (the service was running) shows nothing. The destructor stops it and clears the line.
class Countdown {
public:
    explicit Countdown(DWORD seconds);
    ~Countdown();
    Countdown(const Countdown &) = delete;
    Countdown &operator=(const Countdown &) = delete;

private:
    static DWORD WINAPI Run(void *self);

    DWORD seconds_;
    HANDLE stop_ = nullptr;
    HANDLE thread_ = nullptr;
    bool shown_ = false;
};

} // namespace qz::tool
