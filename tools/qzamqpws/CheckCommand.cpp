#include "tools/qzamqpws/Commands.h"

#include "tools/qzamqpws/ExplainCheck.h"
#include "tools/qzamqpws/QzamqpwsLibrary.h"
#include "tools/qzamqpws/Usage.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace qz::tool {

int CheckCommand(int argc, char **argv) {
    // Each item is a path; --null and --empty stand for a null and an empty one.
    std::vector<const char *> paths;
    bool optionsDone = false;
    for (int i = 0; i < argc; ++i) {
        const char *argument = argv[i];
        if (optionsDone || std::strncmp(argument, "--", 2) != 0) {
            paths.push_back(argument);
        } else if (std::strcmp(argument, "--") == 0) {
            optionsDone = true;
        } else if (std::strcmp(argument, "--null") == 0) {
            paths.push_back(nullptr);
        } else if (std::strcmp(argument, "--empty") == 0) {
            paths.push_back("");
        } else {
            return UsageError("unknown option for check: ", argument);
        }
    }
    if (paths.empty()) {
        return UsageError("check needs a file", nullptr);
    }
    QzamqpwsLibrary library;
    std::string error;
    if (!library.Load(error)) {
        std::fprintf(stderr, "qzamqpws: %s\n", error.c_str());
        return 2;
    }
    for (const char *path : paths) {
        const int result = library.isDuplicatedWSForDebug(path);
        std::printf("%d\t%s\t%s\n", result, path != nullptr ? path : "(null)",
                    ExplainCheck(path, result).c_str());
    }
    return 0;
}

} // namespace qz::tool
