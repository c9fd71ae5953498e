#pragma once

#include "tools/qzamqpws/arguments/Arguments.h"

#include <vector>

// The tool's commands. Each takes the arguments after the command's name and returns the
// process exit status; 2 always means bad usage (said in one line on stderr) or that the
// command cannot run here.
namespace qz::tool {

// check FILE...: the DLL's debug-copy answer for each file, with the reason in words.
int CheckCommand(const std::vector<Argument> &arguments);

// start: the DLL's start-up call, with a countdown on a terminal.
int StartCommand(const std::vector<Argument> &arguments);

// status [--json]: what the Service Control Manager says about the host service; 0 when it
// runs, 1 when it does not (also when it is not installed), 2 when the manager cannot be asked.
int StatusCommand(const std::vector<Argument> &arguments);

// help [COMMAND]: the usage, or one command's description, on stdout.
int HelpCommand(const std::vector<Argument> &arguments);

// dump [OPTIONS] FILE...: each document as the reader loads it.
int DumpCommand(const std::vector<Argument> &arguments);

// get [OPTIONS] FILE SECTION KEY: the decoded value.
int GetCommand(const std::vector<Argument> &arguments);

} // namespace qz::tool
