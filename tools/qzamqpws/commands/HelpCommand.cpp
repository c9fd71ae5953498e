// help [COMMAND], as git has it: the usage, or one command's synopsis, description and exit
// status, on stdout with exit status 0.
#include "tools/qzamqpws/commands/Commands.h"

#include "tools/qzamqpws/arguments/Arguments.h"
#include "tools/qzamqpws/arguments/CommandHelp.h"
#include "tools/qzamqpws/arguments/Usage.h"

#include <cstdio>
#include <vector>

namespace qz::tool {

int HelpCommand(const std::vector<Argument> &arguments) {
    std::vector<const Argument *> commands;
    const int usage = SplitArguments(arguments, "help", commands);
    if (usage != kRunCommand) {
        return usage;
    }
    if (commands.empty()) {
        PrintUsage(stdout);
        return 0;
    }
    if (commands.size() > 1) {
        return UsageError("help", "takes one command");
    }
    return ShowCommandHelp(commands[0]->text.c_str());
}

} // namespace qz::tool
