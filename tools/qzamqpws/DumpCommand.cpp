#include "tools/qzamqpws/Commands.h"

#include "tools/qzamqpws/LoadOptions.h"
#include "tools/qzamqpws/Usage.h"
#include "tools/qzamqpws/WriteDocument.h"

#include <cstring>
#include <vector>

namespace qz::tool {

// Exit status 0 when every file loaded, 1 when one did not (it is shown all the same).
int DumpCommand(int argc, char **argv) {
    LoadOptions options;
    bool json = false;
    bool optionsDone = false;
    std::vector<const char *> paths;
    for (int i = 0; i < argc; ++i) {
        const char *argument = argv[i];
        if (optionsDone || std::strncmp(argument, "--", 2) != 0) {
            paths.push_back(argument);
        } else if (std::strcmp(argument, "--") == 0) {
            optionsDone = true;
        } else if (std::strcmp(argument, "--json") == 0) {
            json = true;
        } else if (!TakeLoadOption(argument, options)) {
            return UsageError("unknown option for dump: ", argument);
        }
    }
    if (paths.empty()) {
        return UsageError("dump needs a file", nullptr);
    }
    int exitStatus = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        ConfigStatus status = kConfigOk;
        ConfigFile *document = LoadDocument(paths[i], options, status);
        if (json) {
            WriteDocumentJson(stdout, status, document);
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
