// Off Windows there is no DLL to call: check, start and status say so.
#include "tools/qzamqpws/Commands.h"

#include <cstdio>

namespace qz::tool {

int CheckCommand(int, char **) {
    std::fputs("qzamqpws: check needs Windows: it calls qzamqpws.dll\n", stderr);
    return 2;
}

int StartCommand(int, char **) {
    std::fputs("qzamqpws: start needs Windows: it calls qzamqpws.dll\n", stderr);
    return 2;
}

int StatusCommand(int, char **) {
    std::fputs("qzamqpws: status needs Windows: it asks the Service Control Manager\n", stderr);
    return 2;
}

} // namespace qz::tool
