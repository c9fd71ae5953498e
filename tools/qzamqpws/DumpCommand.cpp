#include "tools/qzamqpws/Commands.h"

#include "tools/qzamqpws/Arguments.h"
#include "tools/qzamqpws/LoadOptions.h"
#include "tools/qzamqpws/Usage.h"
#include "tools/qzamqpws/WriteDocument.h"

#include <cstring>

namespace qz::tool {

// Exit status 0 when every file loaded, 1 when one did not (it is shown all the same).
int DumpCommand(int argc, char **argv) {
    LoadOptions options;
    bool json = false;
    std::vector<const char *> paths;
    const int usage = SplitArguments(
        argc, argv, "dump",
        [&](const char *option, std::vector<const char *> &) {
            if (std::strcmp(option, "--json") == 0) {
                json = true;
                return true;
            }
            return TakeLoadOption(option, options);
        },
        paths);
    if (usage != kRunCommand) {
        return usage;
    }
    if (paths.empty()) {
        return UsageError("dump", "needs a file");
    }
    int exitStatus = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        ConfigStatus status = kConfigOk;
        ConfigFile *document = LoadDocument(paths[i], options, status);
        if (json) {
            WriteDocumentJson(stdout, paths[i], status, document);
        } else {
            if (i > 0) {
                std::fputc('\n', stdout);
            }
            WriteDocumentText(stdout, paths[i], status, document);
        }
        DestroyConfigFile(document);
        if (status != kConfigOk) {
            exitStatus = 1;
        }
    }
    return exitStatus;
}

} // namespace qz::tool
