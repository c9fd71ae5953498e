#pragma once

#include <cstring>

namespace qz::tools {

// True for the arguments that ask a tool or one of its commands for help, in both tools:
// "--help", "-h", "/?".
inline bool AsksForHelp(const char *argument) {
    return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0 ||
           std::strcmp(argument, "/?") == 0;
}

} // namespace qz::tools
