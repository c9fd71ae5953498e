#pragma once

#include "tools/common/HelpArguments.h"

#include <functional>
#include <string>
#include <vector>

namespace qz::tool {

// One argument of the command line.
struct Argument {
    // As the narrow functions and the DLL take it: the bytes on Linux; on Windows the ANSI code
    // page's form, a character the code page cannot hold written as its default (?).
    std::string text;
#ifdef _WIN32
    // The argument as typed, from the wide command line: the CRT's narrow argv would give a
    // character the code page cannot hold as a look-alike or ?, so that 日本.ini would arrive
    // as ??.ini, a wildcard.
    std::wstring typed;
    // False when `text` holds a ? that stands for a character the code page cannot hold.
    bool inCodePage = true;
#endif
};

// The program's arguments after its name: argv's bytes on Linux; on Windows the wide command
// line's (argv is not used).
std::vector<Argument> ProgramArguments(int argc, char **argv);

// Takes one option of a command; false when the command has no such option.
using OptionTaker =
    std::function<bool(const char *option, std::vector<const Argument *> &operands)>;

// SplitArguments's answer when the command is to run.
constexpr int kRunCommand = -1;

// The one reading of a command's arguments, the same for every command. Until a "--" alone:
// "--help", "-h" and "/?" anywhere print the command's help, whatever else is wrong; any other
// argument that starts with "-" is an option, given to `takeOption` (which may add an operand,
// as check's --null does), and one it does not take is a usage error, so that a mistyped option
// is never taken for a file.
// Every other argument is an operand. kRunCommand, or the exit status to end with: 0 after the
// help, 2 after a usage error.
int SplitArguments(const std::vector<Argument> &arguments, const char *command,
                   const OptionTaker &takeOption, std::vector<const Argument *> &operands);

// The same for a command without options.
int SplitArguments(const std::vector<Argument> &arguments, const char *command,
                   std::vector<const Argument *> &operands);

// "--help", "-h" and "/?", as both tools take them.
using qz::tools::AsksForHelp;

} // namespace qz::tool
