#pragma once

#include "tools/hostsvc/HostOptions.h"

#include <string>

// The commands of qzhostsvc; each returns the process exit code (0: done) and
// prints what went wrong to stderr.
namespace qz::hostsvc {

// Installs this program as service `name`, stopped, with the options' start type.
int Install(const char *name, const HostOptions &options);

// Asks the service to stop and deletes it.
int Remove(const char *name);

// Prints "state=S start=T", e.g. "state=running start=auto".
int Status(const char *name);

// The service process: hands the thread to the Service Control Manager.
int Serve(const char *name);

// Prints "qzhostsvc: WHAT failed (error N: TEXT)" with the thread's last error.
int Fail(const char *what);

// Prints the one line "qzhostsvc: MESSAGE; see 'qzhostsvc help'" and returns 2, the status of
// bad usage: the whole usage would bury the mistake.
int UsageError(const std::string &message);

} // namespace qz::hostsvc
