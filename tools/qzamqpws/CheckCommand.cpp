#include "tools/qzamqpws/Commands.h"

#include "tools/qzamqpws/Arguments.h"
#include "tools/qzamqpws/CheckSeam.h"
#include "tools/qzamqpws/DescribeLoadStatus.h"
#include "tools/qzamqpws/Escape.h"
#include "tools/qzamqpws/ExplainCheck.h"
#include "tools/qzamqpws/FileArguments.h"
#include "tools/qzamqpws/JsonText.h"
#include "tools/qzamqpws/QzamqpwsLibrary.h"
#include "tools/qzamqpws/Usage.h"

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
bool WriteAnswerLine(const CheckTarget &target, int answer, const CheckReading &reading,
                     bool json) {
    const char *path = target.null ? nullptr : target.path.c_str();
    if (json) {
        std::fputs("{\"path\":", stdout);
        WriteJsonString(stdout, path);
        std::fprintf(stdout, ",\"answer\":%d,\"reason\":\"", answer);
        bool explained = false;
        {
            TextWriter out(stdout, true);
            explained = reading.WriteReason(out, answer);
        }
        std::fprintf(stdout,
                     "\",\"status\":%ld,\"statusText\":", static_cast<long>(reading.LoadStatus()));
        WriteJsonString(stdout, DescribeLoadStatus(reading.LoadStatus()));
        std::fputs("}\n", stdout);
        return explained;
    }
    TextWriter out(stdout, false);
    out.Number(answer);
    out.Words("\t");
    if (path == nullptr) {
        out.Words("(null)");
    } else {
        WriteStored(out, path, kWholeText, false);
    }
    out.Words("\t");
    const bool explained = reading.WriteReason(out, answer);
    out.Words("\n");
    return explained;
}

// A line for an argument that gave nothing to check.
void WriteProblemLine(const char *path, const char *problem, bool json) {
    if (json) {
        std::fputs("{\"path\":", stdout);
        WriteJsonString(stdout, path);
        std::fputs(",\"answer\":null,\"reason\":", stdout);
        WriteJsonString(stdout, problem);
        std::fputs(",\"status\":null,\"statusText\":null}\n", stdout);
        return;
    }
    TextWriter out(stdout, false);
    out.Words("-\t");
    WriteStored(out, path, kWholeText, false);
    out.Words("\t");
    out.Words(problem);
    out.Words("\n");
}

// One file's line; the status it adds to the exit status.
int CheckOne(const QzamqpwsLibrary &library, const CheckTarget &target, bool json) {
    if (target.problem != nullptr) {
        WriteProblemLine(target.path.c_str(), target.problem, json);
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
// counts as one, as the DLL counts it), 2 when the usage is wrong, an argument named no file,
// a line could not be made or the output could not be written.
int CheckCommand(int argc, char **argv) {
    // Each operand is a path; --null and --empty stand for a null and an empty one.
    bool json = false;
    bool recursive = false;
    std::vector<const char *> operands;
    const int usage = SplitArguments(
        argc, argv, "check",
        [&](const char *option, std::vector<const char *> &paths) {
            if (std::strcmp(option, "--null") == 0) {
                paths.push_back(nullptr);
            } else if (std::strcmp(option, "--empty") == 0) {
                paths.push_back("");
            } else if (std::strcmp(option, "--json") == 0) {
                json = true;
            } else if (std::strcmp(option, "--recursive") == 0) {
                recursive = true;
            } else {
                return false;
            }
            return true;
        },
        operands);
    if (usage != 0) {
        return usage;
    }
    if (operands.empty()) {
        return UsageError("check needs a file", nullptr);
    }
    QzamqpwsLibrary library;
    if (!library.Load()) {
        return 2;
    }
    const std::vector<CheckTarget> targets = ExpandFileArguments(operands, recursive);
    int exitStatus = kNoDebugCopy;
    for (const CheckTarget &target : targets) {
        // Nothing on a line's way allocates on the tool's side or throws (the reader reports
        // running out of memory as a status), so every target gets its whole line.
        exitStatus = std::max(exitStatus, CheckOne(library, target, json));
    }
    return exitStatus;
}

} // namespace qz::tool
