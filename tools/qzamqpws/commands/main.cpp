// qzamqpws: finds out why a web service counts as a debug copy, whether the host comes up, and
// how the reader sees a configuration file.
#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "tools/qzamqpws/arguments/Arguments.h"
#include "tools/qzamqpws/arguments/CommandHelp.h"
#include "tools/qzamqpws/arguments/Usage.h"
#include "tools/qzamqpws/commands/Commands.h"

namespace {

using qz::tool::Argument;

int Run(const std::vector<Argument> &arguments) {
    if (arguments.empty()) {
        return qz::tool::UsageError(nullptr, "no command given");
    }
    const char *command = arguments[0].text.c_str();
    const std::vector<Argument> rest(arguments.begin() + 1, arguments.end());
    if (qz::tool::AsksForHelp(command) || std::strcmp(command, "help") == 0) {
        return qz::tool::HelpCommand(rest);
    }
    if (std::strcmp(command, "--version") == 0) {
        if (!rest.empty()) {
            return qz::tool::UsageError(nullptr, "--version takes no arguments");
        }
        std::printf("qzamqpws %s\n", qz::tool::ToolVersion());
        return 0;
    }
    if (std::strcmp(command, "check") == 0) {
        return qz::tool::CheckCommand(rest);
    }
    if (std::strcmp(command, "start") == 0) {
        return qz::tool::StartCommand(rest);
    }
    if (std::strcmp(command, "status") == 0) {
        return qz::tool::StatusCommand(rest);
    }
    if (std::strcmp(command, "dump") == 0) {
        return qz::tool::DumpCommand(rest);
    }
    if (std::strcmp(command, "get") == 0) {
        return qz::tool::GetCommand(rest);
    }
    if (command[0] == '-') {
        return qz::tool::UsageError(nullptr, "unknown option ", command);
    }
    return qz::tool::NotACommand(command);
}

} // namespace

int main(int argc, char **argv) {
#ifdef _WIN32
    // Lines end in CR LF on Windows, as every cmd.exe tool's do: stdout stays in text mode.
    // Only get writes a value's own bytes, and it does so in binary mode.
    _setmode(_fileno(stdout), _O_TEXT);
#endif
    try {
        const int status = Run(qz::tool::ProgramArguments(argc, argv));
        // The output is checked once here rather than at every call: a full disk or a closed
        // pipe sets the stream's error flag, and a short output must not end as a success.
        if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
            std::fputs("qzamqpws: cannot write the output\n", stderr);
            return 2;
        }
        return status;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "qzamqpws: %s\n", error.what());
        return 2;
    }
}
