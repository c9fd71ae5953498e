#include "tools/qzamqpws/Commands.h"

#include "config/document/ConfigLookup.h"
#include "tools/qzamqpws/Arguments.h"
#include "tools/qzamqpws/DescribeLoadStatus.h"
#include "tools/qzamqpws/LoadOptions.h"
#include "tools/qzamqpws/Usage.h"
#include "tools/qzamqpws/WriteBytes.h"

#include <cstdio>
#include <cstring>

namespace qz::tool {

int GetCommand(int argc, char **argv) {
    LoadOptions options;
    std::vector<const char *> operands;
    const int usage = SplitArguments(
        argc, argv, "get",
        [&options](const char *option, std::vector<const char *> &) {
            return TakeLoadOption(option, options);
        },
        operands);
    if (usage != 0) {
        return usage;
    }
    if (operands.size() != 3) {
        return UsageError("get needs FILE SECTION KEY", nullptr);
    }
    const char *path = operands[0];
    const char *sectionName = operands[1];
    const char *key = operands[2];
    ConfigStatus status = kConfigOk;
    ConfigFile *document = LoadDocument(path, options, status);
    if (status != kConfigOk) {
        std::fprintf(stderr, "qzamqpws: %s: not loadable: %s\n", path, DescribeLoadStatus(status));
        DestroyConfigFile(document);
        return 2;
    }
    const char *value = nullptr;
    const int32_t found = GetDecodedValue(document, sectionName, key, &value);
    int exitStatus = 0;
    if (found == 1) {
        // Whole, in one write: the value is already in memory, decoded.
        WriteBytes(stdout, value, std::strlen(value));
        std::fputc('\n', stdout);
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
