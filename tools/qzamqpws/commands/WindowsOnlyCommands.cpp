// Off Windows there is no DLL to call: check, start and status say so, but give their help.
#include "tools/qzamqpws/commands/Commands.h"

#include <cstdio>

namespace qz::tool {

namespace {

// The command's help when it is asked for, else the line that says it cannot run here (2).
int NeedsWindows(const std::vector<Argument> &arguments, const char *command, const char *why) {
    std::vector<const Argument *> operands;
    // Every option is taken, so that only a request for help decides.
    const int usage = SplitArguments(
        arguments, command, [](const char *, std::vector<const Argument *> &) { return true; },
        operands);
    if (usage != kRunCommand) {
        return usage;
    }
    std::fprintf(stderr, "qzamqpws: %s needs Windows: %s\n", command, why);
    return 2;
}

} // namespace

int CheckCommand(const std::vector<Argument> &arguments) {
    return NeedsWindows(arguments, "check", "it calls qzamqpws.dll");
}

int StartCommand(const std::vector<Argument> &arguments) {
    return NeedsWindows(arguments, "start", "it calls qzamqpws.dll");
}

int StatusCommand(const std::vector<Argument> &arguments) {
    return NeedsWindows(arguments, "status", "it asks the Service Control Manager");
}

} // namespace qz::tool
