#include "tools/qzamqpws/Usage.h"

#include "qzamqpws_version.h"

namespace qz::tool {

void PrintUsage(FILE *out) {
    std::fputs(
        "usage: qzamqpws check FILE...          is each file a debug copy? (--null, --empty:\n"
        "                                       a null or empty path in place of a file)\n"
        "       qzamqpws start                  make sure the host service runs\n"
        "       qzamqpws dump [OPTIONS] FILE... show each file as the reader loads it\n"
        "       qzamqpws get [OPTIONS] FILE SECTION KEY\n"
        "                                       print one value, escapes decoded\n"
        "       qzamqpws --help | --version\n"
        "\n"
        "check prints one line a file: the DLL's answer (1 debug copy, 0 not), the path and\n"
        "why. start prints running or not running (exit status 0 or 1). dump exits 1 when\n"
        "a file could not be loaded (it is still shown with its status). get exits 0 when\n"
        "the key was found, 1 when it is absent, 2 when the file cannot be loaded or the\n"
        "value cannot be decoded.\n"
        "Every command exits 2 when its output cannot be written.\n"
        "\n"
        "Loading options (dump and get; check always loads as the DLL does):\n"
        "  --json              dump: one JSON object a file, one a line\n"
        "  --loose             also accept ':' and ':=', keep keys before the first section\n"
        "  --accept-empty      store keys with empty values\n"
        "  --single-quotes     strip enclosing single quotes too\n"
        "  --no-double-quotes  keep enclosing double quotes\n"
        "  --case-sensitive    compare section names and keys exactly\n"
        "  --no-merge          keep repeated sections and keys apart\n"
        "  --no-sort           keep the file's order\n",
        out);
}

int UsageError(const char *message, const char *detail) {
    std::fprintf(stderr, "qzamqpws: %s%s\n", message, detail != nullptr ? detail : "");
    PrintUsage(stderr);
    return 2;
}

// The version comes from its header when the tool is built; the help text above does not repeat
// it.
const char *ToolVersion() {
    return QZAMQPWS_VERSION_STRING;
}

} // namespace qz::tool
