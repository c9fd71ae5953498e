#include "tools/qzamqpws/Arguments.h"

#include "tools/qzamqpws/Commands.h"
#include "tools/qzamqpws/Usage.h"

#include <cstring>

namespace qz::tool {

bool AsksForHelp(const char *argument) {
    return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0 ||
           std::strcmp(argument, "/?") == 0;
}

int SplitArguments(int argc, char **argv, const char *command, const OptionTaker &takeOption,
                   std::vector<const char *> &operands) {
    bool optionsDone = false;
    for (int i = 0; i < argc; ++i) {
        const char *argument = argv[i];
        // Only "/?" of the arguments that do not start with "-" is not an operand.
        const bool option = !optionsDone && (argument[0] == '-' || AsksForHelp(argument));
        if (!option) {
            operands.push_back(argument);
        } else if (AsksForHelp(argument)) {
            return ShowCommandHelp(command);
        } else if (std::strcmp(argument, "--") == 0) {
            optionsDone = true;
        } else if (!takeOption(argument, operands)) {
            return UsageError(command, "unknown option ", argument);
        }
    }
    return kRunCommand;
}

} // namespace qz::tool
