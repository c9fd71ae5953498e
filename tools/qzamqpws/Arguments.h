#pragma once

#include <functional>
#include <vector>

namespace qz::tool {

// Takes one option of a command; false when the command has no such option.
using OptionTaker = std::function<bool(const char *option, std::vector<const char *> &operands)>;

// SplitArguments's answer when the command is to run.
constexpr int kRunCommand = -1;

// The one reading of a command's arguments, the same for every command. Until a "--" alone:
// "--help", "-h" and "/?" print the command's help; any other argument that starts with "-" is
// an option, given to `takeOption` (which may add an operand, as check's --null does), and one
// it does not take is a usage error, so that a mistyped option is never taken for a file.
// Every other argument is an operand. kRunCommand, or the exit status to end with: 0 after the
// help, 2 after a usage error.
int SplitArguments(int argc, char **argv, const char *command, const OptionTaker &takeOption,
                   std::vector<const char *> &operands);

// True for the arguments that ask for help: "--help", "-h", "/?".
bool AsksForHelp(const char *argument);

} // namespace qz::tool
