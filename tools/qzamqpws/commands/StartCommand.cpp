/*
 * Asks the DLL to bring up the host service, then prints the answer on stdout and the reason for a
 * failure on stderr. The exit status is 0 when the host runs, 1 when it does not and 2 when the
 * DLL cannot be loaded.
 */
#include "tools/qzamqpws/commands/Commands.h"

#include "tools/qzamqpws/arguments/Arguments.h"
#include "tools/qzamqpws/arguments/Usage.h"
#include "tools/qzamqpws/windows/Countdown.h"
#include "tools/qzamqpws/windows/ExplainStart.h"
#include "tools/qzamqpws/windows/QzamqpwsLibrary.h"

#include <cstdio>
#include <io.h>
#include <vector>

namespace qz::tool {

namespace {

// The DLL's one wait after a start request.
constexpr DWORD kStartWaitSeconds = 20;

} // namespace

int StartCommand(const std::vector<Argument> &arguments) {
    std::vector<const Argument *> operands;
    const int usage = SplitArguments(arguments, "start", operands);
    if (usage != kRunCommand) {
        return usage;
    }
    if (!operands.empty()) {
        return UsageError("start", "takes no arguments");
    }
    QzamqpwsLibrary library;
    if (!library.Load()) {
        return 2;
    }
    int result = -1;
    // The notice and the countdown appear only when stderr is a character device such as a
    // console; redirected to a file or a pipe, the same call runs without them.
    if (_isatty(_fileno(stderr))) {
        std::fputs("making sure the service QZZentrixAMQPHost runs (a stopped one is started\n"
                   "and looked at again after 20 seconds)\n",
                   stderr);
        // Lives to the end of this block, so it is destroyed after the DLL call returns and before
        // the answer is printed.
        const Countdown countdown(kStartWaitSeconds);
        result = library.startAmqpWebServiceHost();
    } else {
        result = library.startAmqpWebServiceHost();
    }
    std::puts(result == 0 ? "running" : "not running");
    if (result != 0) {
        // The answer first, then why, also when both streams go to one place.
        static_cast<void>(std::fflush(stdout));
        std::fprintf(stderr, "qzamqpws: the host does not run: %s\n",
                     ExplainStartFailure().c_str());
        return 1;
    }
    return 0;
}

} // namespace qz::tool
