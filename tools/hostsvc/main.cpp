// qzhostsvc: a stand-in for the AMQP web-service host, for tests and the demo.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/hostsvc/Commands.h"

namespace {

void PrintUsage(FILE *out) {
    std::fputs("usage: qzhostsvc install NAME [--mode run|exit|pending|stop-after] [--seconds N]\n"
               "                         [--start demand|disabled|auto] [--record FILE]\n"
               "       qzhostsvc remove NAME\n"
               "       qzhostsvc status NAME\n"
               "       qzhostsvc help | --help | -h | /?\n"
               "\n"
               "Installs itself as a stopped service NAME. Started by the Service Control\n"
               "Manager, it writes its arguments to FILE, one a line, and then\n"
               "  run         reports running until stopped (the default)\n"
               "  exit        stops at once without reaching running\n"
               "  pending     stays start-pending for N seconds (default 30), then runs\n"
               "  stop-after  reports running and stops by itself after N seconds\n",
               out);
}

// True for the arguments that ask for the usage, alone after the program's name.
bool AsksForHelp(const char *argument) {
    for (const char *ask : {"--help", "-h", "/?", "help"}) {
        if (std::strcmp(argument, ask) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char **argv) {
    // Asked for, the usage is the answer; a mistake gets one line that says where to read it.
    if (argc == 2 && AsksForHelp(argv[1])) {
        PrintUsage(stdout);
        return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 2;
    }
    if (argc < 2) {
        return qz::hostsvc::UsageError("no command given");
    }
    const std::string command = argv[1];
    const bool known =
        command == "install" || command == "remove" || command == "status" || command == "serve";
    if (!known) {
        return qz::hostsvc::UsageError(
            (command[0] == '-' ? "unknown option " : "unknown command ") + command);
    }
    if (argc < 3) {
        return qz::hostsvc::UsageError(command + ": needs NAME");
    }
    const char *name = argv[2];
    if (command == "install") {
        qz::hostsvc::HostOptions options;
        if (!qz::hostsvc::ParseHostOptions(argc, argv, 3, options)) {
            return 2;
        }
        return qz::hostsvc::Install(name, options);
    }
    // Written by install into the service's command line, not for people.
    if (command == "serve") {
        return qz::hostsvc::Serve(name);
    }
    if (argc > 3) {
        return qz::hostsvc::UsageError(command + ": takes NAME only, not " + argv[3]);
    }
    return command == "remove" ? qz::hostsvc::Remove(name) : qz::hostsvc::Status(name);
}
