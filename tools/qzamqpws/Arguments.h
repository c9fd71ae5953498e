#pragma once

#include <functional>
#include <vector>

namespace qz::tool {

// Takes one option of a command; false when the command has no such option.
using OptionTaker = std::function<bool(const char *option, std::vector<const char *> &operands)>;

// The one reading of a command's arguments: an argument that starts with "--" is an option,
// given to `takeOption` (which may add an operand, as check's --null does), until a "--"
// alone; every other argument is an operand. 0, or 2 after a usage error naming the command.
int SplitArguments(int argc, char **argv, const char *command, const OptionTaker &takeOption,
                   std::vector<const char *> &operands);

} // namespace qz::tool
