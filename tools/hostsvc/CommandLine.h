#pragma once

#include "tools/hostsvc/HostOptions.h"

#include <string>

namespace qz::hostsvc {

// The command line after the program's name, read as qzamqpws reads its own: the command
// first, then its NAME and options in any order. Until a "--" alone, "--help", "-h" and "/?"
// anywhere print the usage, and any other argument that starts with "-" is an option (install
// and serve take --mode, --seconds, --start and --record, each with a value); one a command
// does not take is a usage error, never a name.
struct CommandLine {
    std::string command; // install, remove, status or serve
    std::string name;
    HostOptions options;
};

// SplitCommandLine's answer when the command is to run.
constexpr int kRunCommand = -1;

// kRunCommand, or the exit status to end with: 0 after the usage, 2 after a usage error (one
// line on stderr).
int SplitCommandLine(int argc, char **argv, CommandLine &line);

} // namespace qz::hostsvc
