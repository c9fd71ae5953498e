#include <cstdio>

#include "tools/Win32Error.h"
#include "tools/hostsvc/Commands.h"

namespace qz::hostsvc {

int Fail(const char *what) {
    std::fprintf(stderr, "qzhostsvc: %s failed (%s)\n", what,
                 qz::tools::Win32ErrorText(GetLastError()).c_str());
    return 1;
}

} // namespace qz::hostsvc
