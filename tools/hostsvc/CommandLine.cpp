#include "tools/hostsvc/CommandLine.h"

#include "tools/common/HelpArguments.h"
#include "tools/hostsvc/Commands.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace qz::hostsvc {

namespace {

void PrintUsage(FILE *out) {
    std::fputs("usage: qzhostsvc install NAME [--mode run|exit|pending|stop-after] [--seconds N]\n"
               "                         [--start demand|disabled|auto] [--record FILE]\n"
               "       qzhostsvc remove NAME\n"
               "       qzhostsvc status NAME\n"
               "       qzhostsvc help | --help | -h | /?\n"
               "\n"
               "Installs itself as a stopped service NAME. Started by the Service Control\n"
               "Manager, it writes its arguments to FILE, one a line, and then\n"
               "  run         reports running until stopped (the default)\n"
               "  exit        stops at once without reaching running\n"
               "  pending     stays start-pending for N seconds (default 30), then runs\n"
               "  stop-after  reports running and stops by itself after N seconds\n"
               "\n"
               "Arguments are read as qzamqpws reads them: --help, -h and /? anywhere before --\n"
               "print this usage; any other argument that starts with - and is not an option\n"
               "of the command is a usage error (exit status 2), and -- ends the options, so a\n"
               "service named -x is given as -- -x. Command names are case-sensitive.\n",
               out);
}

bool TakesValue(const char *option) {
    for (const char *valued : {"--mode", "--seconds", "--start", "--record"}) {
        if (std::strcmp(option, valued) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

int SplitCommandLine(int argc, char **argv, CommandLine &line) {
    const std::vector<const char *> arguments(argv + 1, argv + argc);
    // The usage wins over every mistake beside it; an option's value is no request for it.
    for (size_t i = 0; i < arguments.size() && std::strcmp(arguments[i], "--") != 0; ++i) {
        if (qz::tools::AsksForHelp(arguments[i]) ||
            (i == 0 && std::strcmp(arguments[i], "help") == 0)) {
            PrintUsage(stdout);
            return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 2;
        }
        i += TakesValue(arguments[i]) ? 1 : 0;
    }
    if (arguments.empty()) {
        return UsageError("no command given");
    }
    line.command = arguments[0];
    if (line.command[0] == '-') {
        return UsageError("unknown option " + line.command);
    }
    const bool hostOptions = line.command == "install" || line.command == "serve";
    if (!hostOptions && line.command != "remove" && line.command != "status") {
        return UsageError("'" + line.command + "' is not a qzhostsvc command");
    }
    const std::string command = line.command + ": ";
    std::vector<const char *> names;
    bool optionsDone = false;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const char *argument = arguments[i];
        if (optionsDone || argument[0] != '-') {
            names.push_back(argument);
        } else if (std::strcmp(argument, "--") == 0) {
            optionsDone = true;
        } else if (!hostOptions || !TakesValue(argument)) {
            return UsageError(command + "unknown option " + argument);
        } else if (i + 1 == arguments.size()) {
            return UsageError(command + argument + " needs a value");
        } else if (!TakeHostOption(argument, arguments[i + 1], line.options)) {
            return UsageError(command + "bad value for " + argument + ": " + arguments[i + 1]);
        } else {
            ++i;
        }
    }
    if (names.empty()) {
        return UsageError(command + "needs NAME");
    }
    if (names.size() > 1) {
        return UsageError(command + "takes NAME only, not " + names[1]);
    }
    line.name = names[0];
    return kRunCommand;
}

} // namespace qz::hostsvc
