#pragma once

// The tool's commands. Each takes the arguments after the command's name and returns the
// process exit status; 2 always means bad usage (the usage has been printed) or that the
// command cannot run here.
namespace qz::tool {

// check FILE...: the DLL's debug-copy answer for each file, with the reason in words.
int CheckCommand(int argc, char **argv);

// start: the DLL's start-up call, with a countdown on a terminal.
int StartCommand(int argc, char **argv);

// dump [OPTIONS] FILE...: each document as the reader loads it.
int DumpCommand(int argc, char **argv);

// get [OPTIONS] FILE SECTION KEY: the decoded value.
int GetCommand(int argc, char **argv);

} // namespace qz::tool
