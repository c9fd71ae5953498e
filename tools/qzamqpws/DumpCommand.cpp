/*
 * Loads the named files one after another and writes each as text or JSON, carrying on after a
 * file that fails to load. Options are gathered over the whole command line before the first load,
 * so they apply to every file wherever they stand.
 */
#include "tools/qzamqpws/Commands.h"

#include "tools/qzamqpws/Arguments.h"
#include "tools/qzamqpws/LoadOptions.h"
#include "tools/qzamqpws/Usage.h"
#include "tools/qzamqpws/WriteDocument.h"

#include <cstring>

namespace qz::tool {

// Exit status 0 when every file loaded, 1 when one did not (it is shown all the same).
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
            // A false from here makes SplitArguments report an unknown option.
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
        const char *path = paths[i]->text.c_str();
        ConfigStatus status = kConfigOk;
        ConfigFile *document = LoadDocument(path, options, status);
        if (json) {
            WriteDocumentJson(stdout, path, status, document);
        } else {
            // The blank line separates text documents, so none comes before the first.
            if (i > 0) {
                std::fputc('\n', stdout);
            }
            WriteDocumentText(stdout, path, status, document);
        }
        // Freed inside the loop, after the writer has used it, so documents don't pile up over a
        // long list.
        DestroyConfigFile(document);
        // The status is only ever raised, so a later file that loads doesn't hide an earlier
        // failure.
        if (status != kConfigOk) {
            exitStatus = 1;
        }
    }
    return exitStatus;
}

} // namespace qz::tool
