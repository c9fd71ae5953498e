#include "tools/qzamqpws/commands/Commands.h"

#include "tools/qzamqpws/arguments/Arguments.h"
#include "tools/qzamqpws/arguments/FileTarget.h"
#include "tools/qzamqpws/arguments/LoadOptions.h"
#include "tools/qzamqpws/arguments/Usage.h"
#include "tools/qzamqpws/documents/WriteDocument.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace qz::tool {

// Exit status 0 when every file loaded, 1 when one did not (it is shown all the same), 2 when
// a name cannot be given to the reader or a wildcard matches no file (said on stderr; the
// other files are still shown).
int DumpCommand(const std::vector<Argument> &arguments) {
    LoadOptions options;
    bool json = false;
    std::vector<const Argument *> paths;
    const int usage = SplitArguments(
        arguments, "dump",
        [&](const char *option, std::vector<const Argument *> &) {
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
    bool shown = false;
    for (const Argument *operand : paths) {
        for (const FileTarget &file : ReaderFiles(*operand)) {
            if (SaidWhyUnread(file)) {
                exitStatus = 2;
                continue;
            }
            ConfigStatus status = kConfigOk;
            ConfigFile *document = LoadDocument(file.path.c_str(), options, status);
            if (json) {
                WriteDocumentJson(stdout, file, status, document);
            } else {
                if (shown) {
                    std::fputc('\n', stdout);
                }
                WriteDocumentText(stdout, file.path.c_str(), status, document);
            }
            shown = true;
            DestroyConfigFile(document);
            if (status != kConfigOk) {
                exitStatus = std::max(exitStatus, 1);
            }
        }
    }
    return exitStatus;
}

} // namespace qz::tool
