// Each command's synopsis, description and exit status: printed by help COMMAND and by
// --help, -h or /? among a command's arguments.
#include "tools/qzamqpws/arguments/CommandHelp.h"

#include <cstdio>
#include <cstring>

namespace qz::tool {

namespace {

struct CommandHelp {
    const char *name;
    const char *text;
};

constexpr CommandHelp kCommandHelp[] = {
    {"check", "usage: qzamqpws check [--json] [--recursive|-r] FILE...\n"
              "\n"
              "Calls the DLL's IsDuplicatedWSForDebug_QZ_AMQPWS_ for each file and prints one\n"
              "line a file: the DLL's answer (1 debug copy, 0 not), the path and why, as the\n"
              "reader sees the file (a value quoted up to its first 200 bytes). When the file\n"
              "changed between the DLL's reading and the tool's own, the line keeps the DLL's\n"
              "answer and says so. * and ? in a file's name match files as on Windows\n"
              "(sorted); --recursive (-r) takes the .ini files in a folder and its subfolders,\n"
              "and a folder named without it is a usage error. Arguments are taken as typed\n"
              "(only a typed * or ? is a wildcard, not the ? of a \\\\?\\ prefix), and names\n"
              "the ANSI code page cannot hold, typed or listed, reach the DLL by their short\n"
              "(8.3) names. An argument that gives no file (no match, no .ini file in the\n"
              "folder, a name the DLL cannot be given) gets a line that starts with - and says\n"
              "why. --json prints one object a line instead: path, answer, reason, status and\n"
              "statusText (answer and status null on a - line), longPath beside a short name,\n"
              "NAMEBytes beside an inexact text. --null and --empty stand for a null and an\n"
              "empty path; -- ends the options. Windows only (it calls qzamqpws.dll next to\n"
              "the program).\n"
              "\n"
              "Exit status: 0 no file is a debug copy, 1 one is (a file that cannot be read\n"
              "counts as one, as the DLL counts it), 2 bad usage (a folder named without -r\n"
              "too), the DLL cannot be loaded, an argument gave no file, an answer could not be\n"
              "explained, or output that cannot be written (2 wins over 1).\n"},
    {"start", "usage: qzamqpws start\n"
              "\n"
              "Calls the DLL's StartAmqpWebServiceHost_QZ_AMQPWS_, which makes sure the service\n"
              "QZZentrixAMQPHost runs: a stopped one is switched to automatic start, started\n"
              "with -user and looked at again after 20 seconds (a countdown on a terminal).\n"
              "Prints running or not running. When the host does not run, one line on stderr\n"
              "says why, from what the Service Control Manager says afterwards: not installed\n"
              "(error 1060), the manager or the service could not be opened, still disabled,\n"
              "the start was refused (every Win32 error with its number and text), it stopped\n"
              "again (with its exit codes), or it is still start-pending. A service that never\n"
              "started is asked to start once more to learn the error of the refusal.\n"
              "\n"
              "Exit status: 0 the host runs, 1 it does not, 2 bad usage, the DLL cannot be\n"
              "loaded or output that cannot be written. Windows only.\n"},
    {"status", "usage: qzamqpws status [--json]\n"
               "\n"
               "Shows what the Service Control Manager says about the service QZZentrixAMQPHost,\n"
               "changing nothing: whether it is installed, its state, start type, process id,\n"
               "binary path and the last Win32 and service-specific exit codes, one line a\n"
               "field. --json prints one JSON object instead.\n"
               "\n"
               "Exit status: 0 the service runs, 1 it does not (also when it is not installed),\n"
               "2 the Service Control Manager cannot be asked, bad usage or output that cannot\n"
               "be written. Windows only.\n"},
    {"dump", "usage: qzamqpws dump [OPTIONS] FILE...\n"
             "\n"
             "Shows each file as the reader loads it: its load status, first malformed line,\n"
             "sections and entries. Sections and keys are listed sorted by name (in the file's\n"
             "order with --no-sort); a repeated section is shown once, under the name it was\n"
             "first written with, at the line of its last header (each one apart with\n"
             "--no-merge). Quotes that loading removed from a value show as ^\" or ^' around\n"
             "it (Tags=^\"ZentrixDebug^\" stores ZentrixDebug), quotes the value keeps as they\n"
             "are (Tags=\"ZentrixDebug\"; JSON: quote 34, 39 or 0). With --loose, keys before\n"
             "the first header go into the reader's implicit section, shown as [(null)] at line\n"
             "- (JSON: \"implicit\":true and line -1); a [(null)] header merges into it. The\n"
             "loading options are listed by qzamqpws --help; --json prints one JSON object a\n"
             "file, one a line. * and ? in a file's name match files as check's do, each\n"
             "document headed by its path. A name the ANSI code page cannot hold is\n"
             "read by its short (8.3) name, which the path shows (longPath in JSON: the name\n"
             "as typed), as check gives it to the DLL; one without a short name is said on\n"
             "stderr, and the other files are still shown.\n"
             "\n"
             "Exit status: 0 every file loaded, 1 one could not be loaded (it is still shown\n"
             "with its status), 2 a name the ANSI code page cannot hold has no short name,\n"
             "bad usage or output that cannot be written (2 wins over 1).\n"},
    {"get", "usage: qzamqpws get [OPTIONS] FILE SECTION KEY\n"
            "\n"
            "Prints one value with its escapes decoded, as the DLL compares it: its exact\n"
            "bytes to a pipe or a file, through the console as check's text to a console.\n"
            "The loading options are listed by qzamqpws --help. A file name the ANSI code\n"
            "page cannot hold is read by its short (8.3) name, as dump reads it; a wildcard\n"
            "must match one file. A SECTION or KEY the ANSI code page cannot hold is refused,\n"
            "never looked up as the ? it would become. What is absent is named: no section\n"
            "S, or no key K in section S.\n"
            "\n"
            "Exit status: 0 the key was found, 1 it or its section is absent, 2 the file\n"
            "cannot be loaded (also a name the ANSI code page cannot hold that has no short\n"
            "name, or a wildcard that matches no file), a SECTION or KEY the ANSI code page\n"
            "cannot hold, the value cannot be decoded, bad usage (a wildcard that matches\n"
            "more than one file too) or output that cannot be written.\n"},
    {"help", "usage: qzamqpws help [COMMAND]\n"
             "\n"
             "Prints the usage, or the description of one command (also: qzamqpws COMMAND\n"
             "--help, -h or /?). Exit status 0; 2 for a command that does not exist or more\n"
             "than one.\n"},
};

} // namespace

int ShowCommandHelp(const char *command) {
    for (const CommandHelp &help : kCommandHelp) {
        if (std::strcmp(command, help.name) == 0) {
            std::fputs(help.text, stdout);
            return 0;
        }
    }
    return NotACommand(command);
}

int NotACommand(const char *name) {
    std::fprintf(stderr, "qzamqpws: '%s' is not a qzamqpws command; see 'qzamqpws help'\n", name);
    return 2;
}

} // namespace qz::tool
