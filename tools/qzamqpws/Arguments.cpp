#include "tools/qzamqpws/Arguments.h"

#include "tools/qzamqpws/Usage.h"

#include <cstring>
#include <string>

namespace qz::tool {

int SplitArguments(int argc, char **argv, const char *command, const OptionTaker &takeOption,
                   std::vector<const char *> &operands) {
    bool optionsDone = false;
    for (int i = 0; i < argc; ++i) {
        const char *argument = argv[i];
        if (optionsDone || std::strncmp(argument, "--", 2) != 0) {
            operands.push_back(argument);
        } else if (std::strcmp(argument, "--") == 0) {
            optionsDone = true;
        } else if (!takeOption(argument, operands)) {
            const std::string message = std::string("unknown option for ") + command + ": ";
            return UsageError(message.c_str(), argument);
        }
    }
    return 0;
}

} // namespace qz::tool
