#include "tools/qzamqpws/arguments/LoadOptions.h"

#include "config/load/ConfigLoad.h"

#include <cstring>

namespace qz::tool {

bool TakeLoadOption(const char *argument, LoadOptions &options) {
    if (std::strcmp(argument, "--loose") == 0) {
        options.flags |= kConfigLooseSyntax;
    } else if (std::strcmp(argument, "--accept-empty") == 0) {
        options.flags |= kConfigAcceptEmptyValue;
    } else if (std::strcmp(argument, "--single-quotes") == 0) {
        options.flags |= kConfigStripSingleQuotes;
    } else if (std::strcmp(argument, "--no-double-quotes") == 0) {
        options.flags &= ~kConfigStripDoubleQuotes;
    } else if (std::strcmp(argument, "--case-sensitive") == 0) {
        options.caseSensitive = 1;
    } else if (std::strcmp(argument, "--no-merge") == 0) {
        options.mergeDuplicates = 0;
    } else if (std::strcmp(argument, "--no-sort") == 0) {
        options.sorted = 0;
    } else {
        return false;
    }
    return true;
}

ConfigFile *LoadDocument(const char *path, const LoadOptions &options, ConfigStatus &status) {
    status = kConfigErrNoMemory;
    ConfigFile *document = CreateConfigFile();
    if (document == nullptr) {
        return nullptr;
    }
    document->sorted = options.sorted;
    document->mergeDuplicates = options.mergeDuplicates;
    document->caseSensitive = options.caseSensitive;
    document->flags = options.flags;
    status = LoadConfigFile(document, path);
    return document;
}

} // namespace qz::tool
