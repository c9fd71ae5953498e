#include "tools/qzamqpws/arguments/Arguments.h"

#include "tools/qzamqpws/arguments/CommandHelp.h"
#include "tools/qzamqpws/arguments/Usage.h"

#include <cstring>
#include <stdexcept>

#ifdef _WIN32
#include "tools/common/Win32Error.h"
#include "tools/qzamqpws/text/AnsiText.h"

#include <windows.h>

#include <shellapi.h>
#endif

namespace qz::tool {

#ifdef _WIN32

std::vector<Argument> ProgramArguments(int, char **) {
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        throw std::runtime_error("cannot read the command line (" +
                                 qz::tools::Win32ErrorText(GetLastError()) + ")");
    }
    std::vector<Argument> arguments(count > 1 ? static_cast<size_t>(count - 1) : 0);
    for (size_t i = 0; i < arguments.size(); ++i) {
        arguments[i].typed = wide[i + 1];
        arguments[i].inCodePage = ToAnsi(arguments[i].typed, arguments[i].text);
    }
    LocalFree(static_cast<HLOCAL>(wide));
    return arguments;
}

#else

std::vector<Argument> ProgramArguments(int argc, char **argv) {
    std::vector<Argument> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(Argument{argv[i]});
    }
    return arguments;
}

#endif

int SplitArguments(const std::vector<Argument> &arguments, const char *command,
                   const OptionTaker &takeOption, std::vector<const Argument *> &operands) {
    // Help wins over every mistake beside it.
    for (const Argument &argument : arguments) {
        if (argument.text == "--") {
            break;
        }
        if (AsksForHelp(argument.text.c_str())) {
            return ShowCommandHelp(command);
        }
    }
    bool optionsDone = false;
    for (const Argument &argument : arguments) {
        const char *text = argument.text.c_str();
        if (optionsDone || text[0] != '-') {
            operands.push_back(&argument);
        } else if (std::strcmp(text, "--") == 0) {
            optionsDone = true;
        } else if (!takeOption(text, operands)) {
            return UsageError(command, "unknown option ", text);
        }
    }
    return kRunCommand;
}

int SplitArguments(const std::vector<Argument> &arguments, const char *command,
                   std::vector<const Argument *> &operands) {
    return SplitArguments(
        arguments, command, [](const char *, std::vector<const Argument *> &) { return false; },
        operands);
}

} // namespace qz::tool
