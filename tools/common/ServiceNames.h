#pragma once

// Words for a service's state and start type, shared by qzamqpws and qzhostsvc so that both
// programs name them alike.

#include <windows.h>

namespace qz::tools {

inline const char *ServiceStateName(DWORD state) {
    switch (state) {
    case SERVICE_STOPPED:
        return "stopped";
    case SERVICE_START_PENDING:
        return "start-pending";
    case SERVICE_STOP_PENDING:
        return "stop-pending";
    case SERVICE_RUNNING:
        return "running";
    case SERVICE_CONTINUE_PENDING:
        return "continue-pending";
    case SERVICE_PAUSE_PENDING:
        return "pause-pending";
    case SERVICE_PAUSED:
        return "paused";
    }
    return "unknown";
}

inline const char *ServiceStartTypeName(DWORD startType) {
    switch (startType) {
    case SERVICE_BOOT_START:
        return "boot";
    case SERVICE_SYSTEM_START:
        return "system";
    case SERVICE_AUTO_START:
        return "auto";
    case SERVICE_DEMAND_START:
        return "demand";
    case SERVICE_DISABLED:
        return "disabled";
    }
    return "unknown";
}

} // namespace qz::tools
