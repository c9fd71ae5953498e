#include "tools/qzamqpws/commands/Commands.h"

#include "config/document/ConfigLookup.h"
#include "tools/qzamqpws/arguments/Arguments.h"
#include "tools/qzamqpws/arguments/FileTarget.h"
#include "tools/qzamqpws/arguments/LoadOptions.h"
#include "tools/qzamqpws/arguments/Usage.h"
#include "tools/qzamqpws/documents/DescribeLoadStatus.h"
#include "tools/qzamqpws/text/WriteBytes.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#endif

namespace qz::tool {

namespace {

// The value's bytes as they are, whole in one write (it is already in memory, decoded), then
// the line end. On Windows stdout is in text mode, which would turn a line feed inside the
// value into CR LF: to a pipe or a file the value goes out in binary mode, and the line end is
// written as CR LF. To a console it stays in text mode, as check's text does, which the
// console shows in the ANSI code page; in binary mode it would show the bytes in its own.
void WriteValueLine(const char *value, size_t n) {
#ifdef _WIN32
    DWORD consoleMode = 0;
    if (GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stdout))), &consoleMode)) {
        WriteBytes(stdout, value, n);
        std::fputc('\n', stdout);
        return;
    }
    static_cast<void>(std::fflush(stdout));
    const int mode = _setmode(_fileno(stdout), _O_BINARY);
    WriteBytes(stdout, value, n);
    WriteBytes(stdout, "\r\n", 2);
    static_cast<void>(std::fflush(stdout));
    if (mode != -1) {
        static_cast<void>(_setmode(_fileno(stdout), mode));
    }
#else
    WriteBytes(stdout, value, n);
    std::fputc('\n', stdout);
#endif
}

} // namespace

int GetCommand(const std::vector<Argument> &arguments) {
    LoadOptions options;
    std::vector<const Argument *> operands;
    const int usage = SplitArguments(
        arguments, "get",
        [&options](const char *option, std::vector<const Argument *> &) {
            return TakeLoadOption(option, options);
        },
        operands);
    if (usage != kRunCommand) {
        return usage;
    }
    if (operands.size() != 3) {
        return UsageError("get", "needs FILE SECTION KEY");
    }
    const std::vector<FileTarget> files = ReaderFiles(*operands[0]);
    if (files.size() > 1) {
        return UsageError("get", operands[0]->text.c_str(),
                          " matches more than one file (get reads one)");
    }
    const FileTarget &file = files.front();
    if (SaidWhyUnread(file)) {
        return 2;
    }
#ifdef _WIN32
    // A ? in place of a character the code page cannot hold would look up another name.
    for (const Argument *name : {operands[1], operands[2]}) {
        if (!name->inCodePage) {
            std::fprintf(stderr, "qzamqpws: %s: %s\n", name->text.c_str(), kReaderCannotFind);
            return 2;
        }
    }
#endif
    const char *path = file.path.c_str();
    const char *sectionName = operands[1]->text.c_str();
    const char *key = operands[2]->text.c_str();
    ConfigStatus status = kConfigOk;
    ConfigFile *document = LoadDocument(path, options, status);
    if (status != kConfigOk) {
        std::fprintf(stderr, "qzamqpws: %s: not loadable: %s\n", path, DescribeLoadStatus(status));
        DestroyConfigFile(document);
        return 2;
    }
    const char *value = nullptr;
    size_t length = 0;
    const int32_t found = GetDecodedValue(document, sectionName, key, &value, &length);
    int exitStatus = 0;
    if (found == 1) {
        WriteValueLine(value, length);
    } else if (found == 0 && FindSectionIndex(document, sectionName) == 0) {
        std::fprintf(stderr, "qzamqpws: %s: no section %s\n", path, sectionName);
        exitStatus = 1;
    } else if (found == 0) {
        std::fprintf(stderr, "qzamqpws: %s: no key %s in section %s\n", path, key, sectionName);
        exitStatus = 1;
    } else {
        std::fprintf(stderr, "qzamqpws: %s: cannot decode %s/%s: %s\n", path, sectionName, key,
                     DescribeLoadStatus(found));
        exitStatus = 2;
    }
    DestroyConfigFile(document);
    return exitStatus;
}

} // namespace qz::tool
