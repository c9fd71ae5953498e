#pragma once

#include <windows.h>

#include <string>

namespace qz::hostsvc {

// How the service behaves once the Service Control Manager starts it.
enum class HostMode {
    kRun,       // report running, run until stopped
    kExit,      // stop at once without ever reporting running
    kPending,   // stay start-pending for `seconds`, then run
    kStopAfter, // report running, stop by itself after `seconds`
};

// The options chosen at install time; the service process receives the same
// options on its command line.
struct HostOptions {
    HostMode mode = HostMode::kRun;
    DWORD seconds = 30;
    DWORD startType = SERVICE_DEMAND_START;
    std::string record; // file for the argument vector; empty: record nothing
};

// Takes one of "--mode M", "--seconds N", "--start S" and "--record FILE" into
// `options`; false for a value the option does not take.
bool TakeHostOption(const char *option, const char *value, HostOptions &options);

const char *HostModeName(HostMode mode);

} // namespace qz::hostsvc
