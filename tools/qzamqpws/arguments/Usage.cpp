#include "tools/qzamqpws/arguments/Usage.h"

#include "qzamqpws_version.h"

namespace qz::tool {

void PrintUsage(FILE *out) {
    std::fputs(
        "usage: qzamqpws check [--json] [--recursive|-r] FILE...\n"
        "                                       is each file a debug copy? (--null, --empty:\n"
        "                                       a null or empty path in place of a file)\n"
        "       qzamqpws start                  make sure the host service runs\n"
        "       qzamqpws status [--json]        what the Service Control Manager says about it\n"
        "       qzamqpws dump [OPTIONS] FILE... show each file as the reader loads it\n"
        "       qzamqpws get [OPTIONS] FILE SECTION KEY\n"
        "                                       print one value, escapes decoded\n"
        "       qzamqpws help [COMMAND] | --help | --version\n"
        "\n"
        "Command names are case-sensitive (check, not Check). Every command takes --help,\n"
        "-h and /? anywhere before -- for its help, whatever else is wrong beside them; any\n"
        "other argument that starts with - and is not one of its options is a usage error\n"
        "(exit status 2), and -- ends the options, so a file named -x is given as -- -x.\n"
        "\n"
        "check prints one line a file: the DLL's answer (1 debug copy, 0 not), the path and\n"
        "why; a line that starts with - names an argument that gave no file. It takes * and ?\n"
        "in a file's name (sorted matches, files only) and, with --recursive, the .ini\n"
        "files under a folder; a folder named without --recursive is a usage error. check\n"
        "exits 0 when no file is a debug copy, 1 when one is (a file that cannot be read\n"
        "counts as one, as the DLL counts it), 2 on bad usage, when the DLL cannot be\n"
        "loaded, an argument that names no file, an answer it cannot explain, or output\n"
        "that cannot be written.\n"
        "--json: one object a line {path, answer, reason, status, statusText}.\n"
        "start prints running or not running (exit status 0 or 1; 2 when the DLL cannot\n"
        "be loaded). dump exits 1 when a file could not be loaded (it is still shown with\n"
        "its status). get exits 0 when the key was found, 1 when it is absent, 2 when the\n"
        "file cannot be loaded or the value cannot be decoded.\n"
        "When the host does not run, start says why in one line on stderr. status exits 0\n"
        "when the host runs, 1 when it does not (or is not installed), 2 when the Service\n"
        "Control Manager cannot be asked. qzamqpws help COMMAND describes one command.\n"
        "Every command exits 2 when its output cannot be written.\n"
        "\n"
        "How texts are shown: check quotes a decoded value C-style (\\\\ a backslash, \\t a\n"
        "tab, \\xHH another control byte), the first 200 bytes and then \"... (N bytes)\".\n"
        "Text as the file holds it (dump's names and values, check's \"written\") keeps its\n"
        "backslash escapes as written; a control byte shows as ^ and two hex digits (a tab\n"
        "as ^09) and a ^ as ^^; quotes that loading removed show as ^\" (see help dump).\n"
        "get writes the decoded value as it is (to a console, as check's text goes). Lines\n"
        "end in CR LF on Windows, JSON lines too. JSON is ASCII I-JSON: texts are decoded\n"
        "from the ANSI code page on Windows and from UTF-8 elsewhere; a byte that does not\n"
        "decode becomes U+FFFD, and then NAMEBytes beside the member NAME holds the text's\n"
        "exact bytes in hex (\"value\":\"Caf\\uFFFD\",\"valueBytes\":\"436166e9\").\n"
        "\n"
        "Loading options (dump and get; check always loads as the DLL does):\n"
        "  --json              dump: one JSON object a file, one a line\n"
        "  --loose             also accept ':' and ':=', keep keys before the first section\n"
        "                      (in the reader's implicit section, named (null))\n"
        "  --accept-empty      store keys with empty values\n"
        "  --single-quotes     strip enclosing single quotes too\n"
        "  --no-double-quotes  keep enclosing double quotes\n"
        "  --case-sensitive    compare section names and keys exactly\n"
        "  --no-merge          keep repeated sections and keys apart\n"
        "  --no-sort           keep the file's order\n",
        out);
}

int UsageError(const char *command, const char *message, const char *detail) {
    const char *shown = detail != nullptr ? detail : "";
    if (command == nullptr) {
        std::fprintf(stderr, "qzamqpws: %s%s; see 'qzamqpws help'\n", message, shown);
    } else {
        std::fprintf(stderr, "qzamqpws: %s: %s%s; see 'qzamqpws help %s'\n", command, message,
                     shown, command);
    }
    return 2;
}

const char *ToolVersion() {
    return QZAMQPWS_VERSION_STRING;
}

} // namespace qz::tool
