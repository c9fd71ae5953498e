// qzhostsvc: a stand-in for the AMQP web-service host, for tests and the demo.
#include <cstdio>
#include <cstring>

#include "tools/hostsvc/Commands.h"

namespace {

void PrintUsage(FILE *out) {
    std::fputs("usage: qzhostsvc install NAME [--mode run|exit|pending|stop-after] [--seconds N]\n"
               "                         [--start demand|disabled|auto] [--record FILE]\n"
               "       qzhostsvc remove NAME\n"
               "       qzhostsvc status NAME\n"
               "\n"
               "Installs itself as a stopped service NAME. Started by the Service Control\n"
               "Manager, it writes its arguments to FILE, one a line, and then\n"
               "  run         reports running until stopped (the default)\n"
               "  exit        stops at once without reaching running\n"
               "  pending     stays start-pending for N seconds (default 30), then runs\n"
               "  stop-after  reports running and stops by itself after N seconds\n",
               out);
}

} // namespace

int main(int argc, char **argv) {
    // Asked for, the usage is the answer; after a mistake it is the error.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
                      std::strcmp(argv[1], "help") == 0)) {
        PrintUsage(stdout);
        return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 2;
    }
    if (argc < 3) {
        PrintUsage(stderr);
        return 2;
    }
    const char *command = argv[1];
    const char *name = argv[2];
    if (std::strcmp(command, "install") == 0) {
        qz::hostsvc::HostOptions options;
        if (!qz::hostsvc::ParseHostOptions(argc, argv, 3, options)) {
            return 2;
        }
        return qz::hostsvc::Install(name, options);
    }
    if (argc == 3 && std::strcmp(command, "remove") == 0) {
        return qz::hostsvc::Remove(name);
    }
    if (argc == 3 && std::strcmp(command, "status") == 0) {
        return qz::hostsvc::Status(name);
    }
    // Written by install into the service's command line, not for people.
    if (std::strcmp(command, "serve") == 0) {
        return qz::hostsvc::Serve(name);
    }
    PrintUsage(stderr);
    return 2;
}
