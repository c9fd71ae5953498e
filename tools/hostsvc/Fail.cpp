#include <cstdio>

#include "tools/common/Win32Error.h"
#include "tools/hostsvc/Commands.h"

namespace qz::hostsvc {

// Call it straight after the failing call, before another call can change the thread's last error.
int Fail(const char *what) {
    std::fprintf(stderr, "qzhostsvc: %s failed (%s)\n", what,
                 qz::tools::Win32ErrorText(GetLastError()).c_str());
    return 1;
}

int UsageError(const std::string &message) {
    std::fprintf(stderr, "qzhostsvc: %s; see 'qzhostsvc help'\n", message.c_str());
    return 2;
}

} // namespace qz::hostsvc
