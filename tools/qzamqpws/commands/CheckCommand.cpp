#include "tools/qzamqpws/commands/Commands.h"

#include "tools/qzamqpws/arguments/Arguments.h"
#include "tools/qzamqpws/arguments/FileArguments.h"
#include "tools/qzamqpws/arguments/Usage.h"
#include "tools/qzamqpws/commands/CheckSeam.h"
#include "tools/qzamqpws/documents/DescribeLoadStatus.h"
#include "tools/qzamqpws/documents/ExplainCheck.h"
#include "tools/qzamqpws/text/Escape.h"
#include "tools/qzamqpws/text/JsonText.h"
#include "tools/qzamqpws/windows/QzamqpwsLibrary.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace qz::tool {

namespace {

// What check's exit status reports, the worst one found.
constexpr int kNoDebugCopy = 0;
constexpr int kDebugCopyFound = 1;
constexpr int kSomethingFailed = 2;

// The line of a file the DLL answered for; false when the answer could not be explained.
bool WriteAnswerLine(const FileTarget &target, int answer, const CheckReading &reading, bool json) {
    if (json) {
        std::fputc('{', stdout);
        WriteJsonPath(stdout, target);
        std::fprintf(stdout, ",\"answer\":%d,\"reason\":\"", answer);
        bool explained = false;
        bool exact = true;
        {
            TextWriter out(stdout, TextMode::kJson);
            explained = reading.WriteReason(out, answer);
            exact = out.Exact();
        }
        std::fputc('"', stdout);
        if (!exact) {
            // The reason is made again, byte for byte the same, as hexadecimal digits.
            std::fputs(",\"reasonBytes\":\"", stdout);
            {
                TextWriter out(stdout, TextMode::kHex);
                reading.WriteReason(out, answer);
            }
            std::fputc('"', stdout);
        }
        std::fprintf(stdout, ",\"status\":%ld,", static_cast<long>(reading.LoadStatus()));
        WriteJsonMember(stdout, "statusText", DescribeLoadStatus(reading.LoadStatus()));
        std::fputs("}\n", stdout);
        return explained;
    }
    TextWriter out(stdout, TextMode::kPlain);
    out.Number(answer);
    out.Words("\t");
    if (target.null) {
        out.Words("(null)");
    } else {
        WriteStored(out, target.path.data(), target.path.size(), kWholeText, false);
    }
    out.Words("\t");
    const bool explained = reading.WriteReason(out, answer);
    out.Words("\n");
    return explained;
}

// A line for an argument that gave nothing to check.
void WriteProblemLine(const FileTarget &target, bool json) {
    if (json) {
        std::fputc('{', stdout);
        WriteJsonPath(stdout, target);
        std::fputs(",\"answer\":null,", stdout);
        WriteJsonMember(stdout, "reason", target.problem);
        std::fputs(",\"status\":null,\"statusText\":null}\n", stdout);
        return;
    }
    TextWriter out(stdout, TextMode::kPlain);
    out.Words("-\t");
    WriteStored(out, target.path.data(), target.path.size(), kWholeText, false);
    out.Words("\t");
    out.Words(target.problem);
    out.Words("\n");
}

// One file's line; the status it adds to the exit status.
int CheckOne(const QzamqpwsLibrary &library, const FileTarget &target, bool json) {
    if (target.problem != nullptr) {
        WriteProblemLine(target, json);
        return kSomethingFailed;
    }
    const char *path = target.null ? nullptr : target.path.c_str();
    const int answer = library.isDuplicatedWSForDebug(path);
    BetweenAnswerAndReading(path);
    const CheckReading reading(path);
    if (!WriteAnswerLine(target, answer, reading, json)) {
        return kSomethingFailed;
    }
    return answer == 1 ? kDebugCopyFound : kNoDebugCopy;
}

} // namespace

// Exit status: 0 when no file is a debug copy, 1 when one is (a file that cannot be read
// counts as one, as the DLL counts it), 2 when the usage is wrong (a folder named without
// --recursive too), an argument named no file, a line could not be made or the output could
// not be written.
int CheckCommand(const std::vector<Argument> &arguments) {
    // Each operand is a path; --null and --empty stand for a null and an empty one.
    const Argument empty;
    bool json = false;
    bool recursive = false;
    std::vector<const Argument *> operands;
    const int usage = SplitArguments(
        arguments, "check",
        [&](const char *option, std::vector<const Argument *> &paths) {
            if (std::strcmp(option, "--null") == 0) {
                paths.push_back(nullptr);
            } else if (std::strcmp(option, "--empty") == 0) {
                paths.push_back(&empty);
            } else if (std::strcmp(option, "--json") == 0) {
                json = true;
            } else if (std::strcmp(option, "--recursive") == 0 || std::strcmp(option, "-r") == 0) {
                recursive = true;
            } else {
                return false;
            }
            return true;
        },
        operands);
    if (usage != kRunCommand) {
        return usage;
    }
    if (operands.empty()) {
        return UsageError("check", "needs a file");
    }
    // The DLL answers 1 for a folder as for any file it cannot read: named by itself, one is
    // a mistake, not a debug copy.
    for (const Argument *operand : operands) {
        if (!recursive && operand != nullptr && NamesFolder(*operand)) {
            return UsageError("check", operand->text.c_str(),
                              " is a folder (--recursive checks the .ini files in it)");
        }
    }
    QzamqpwsLibrary library;
    if (!library.Load()) {
        return 2;
    }
    const std::vector<FileTarget> targets =
        ExpandFileArguments(operands, recursive, kDllCannotOpen);
    int exitStatus = kNoDebugCopy;
    for (const FileTarget &target : targets) {
        // Nothing on a line's way allocates on the tool's side or throws (the reader reports
        // running out of memory as a status), so every target gets its whole line.
        exitStatus = std::max(exitStatus, CheckOne(library, target, json));
    }
    return exitStatus;
}

} // namespace qz::tool
