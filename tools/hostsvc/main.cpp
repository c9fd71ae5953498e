// qzhostsvc: a stand-in for the AMQP web-service host, for tests and the demo.
#include "tools/hostsvc/CommandLine.h"
#include "tools/hostsvc/Commands.h"

int main(int argc, char **argv) {
    qz::hostsvc::CommandLine line;
    const int usage = qz::hostsvc::SplitCommandLine(argc, argv, line);
    if (usage != qz::hostsvc::kRunCommand) {
        return usage;
    }
    const char *name = line.name.c_str();
    if (line.command == "install") {
        return qz::hostsvc::Install(name, line.options);
    }
    // Written by install into the service's command line, not for people.
    if (line.command == "serve") {
        return qz::hostsvc::Serve(name);
    }
    return line.command == "remove" ? qz::hostsvc::Remove(name) : qz::hostsvc::Status(name);
}
