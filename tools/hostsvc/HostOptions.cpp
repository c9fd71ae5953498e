#include "tools/hostsvc/HostOptions.h"

#include "tools/common/ServiceNames.h"

#include <cstdlib>
#include <cstring>

namespace qz::hostsvc {

namespace {

// One day is far more than any test waits, and keeps seconds * 1000 in range.
constexpr unsigned long kMaxSeconds = 86400;

// A new mode needs an entry in this list as well as a name in HostModeName, or its word is
// refused.
bool ParseMode(const char *text, HostMode &mode) {
    for (HostMode candidate :
         {HostMode::kRun, HostMode::kExit, HostMode::kPending, HostMode::kStopAfter}) {
        if (std::strcmp(text, HostModeName(candidate)) == 0) {
            mode = candidate;
            return true;
        }
    }
    return false;
}

// The start types a test installs the host with, by the words status prints for them.
bool ParseStartType(const char *text, DWORD &startType) {
    for (DWORD candidate : {SERVICE_DEMAND_START, SERVICE_DISABLED, SERVICE_AUTO_START}) {
        if (std::strcmp(text, qz::tools::ServiceStartTypeName(candidate)) == 0) {
            startType = candidate;
            return true;
        }
    }
    return false;
}

bool ParseSeconds(const char *text, DWORD &seconds) {
    char *end = nullptr;
    unsigned long value = std::strtoul(text, &end, 10);
    // strtoul by itself skips leading blanks and takes a sign, so the first character must be a
    // digit: "", " 5" and "-1" fail. "5x" fails on *end, and a number too big for the type comes
    // back as ULONG_MAX, which is over the limit.
    if (*text < '0' || *text > '9' || *end != '\0' || value > kMaxSeconds) {
        return false;
    }
    seconds = static_cast<DWORD>(value);
    return true;
}

} // namespace

const char *HostModeName(HostMode mode) {
    switch (mode) {
    case HostMode::kRun:
        return "run";
    case HostMode::kExit:
        return "exit";
    case HostMode::kPending:
        return "pending";
    case HostMode::kStopAfter:
        return "stop-after";
    }
    return "?";
}

bool TakeHostOption(const char *option, const char *value, HostOptions &options) {
    if (std::strcmp(option, "--mode") == 0) {
        return ParseMode(value, options.mode);
    }
    if (std::strcmp(option, "--seconds") == 0) {
        return ParseSeconds(value, options.seconds);
    }
    if (std::strcmp(option, "--start") == 0) {
        return ParseStartType(value, options.startType);
    }
    options.record = value;
    return *value != '\0';
}

} // namespace qz::hostsvc
