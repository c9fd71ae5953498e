#include <cstdio>

#include "tools/hostsvc/Commands.h"

namespace qz::hostsvc {

int Fail(const char *what) {
    std::fprintf(stderr, "qzhostsvc: %s failed (error %lu)\n", what, GetLastError());
    return 1;
}

} // namespace qz::hostsvc
