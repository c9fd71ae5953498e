#pragma once

#include <string>

namespace qz::tool {

// Why the host service does not run after the DLL's start-up call answered -1, in one line,
// found by asking the Service Control Manager now (the DLL itself reports nothing): the
// manager or the service could not be opened with the access the DLL needs, the service is
// not installed, still disabled, still start-pending, stopped again with its exit codes, or
// its start was refused. For the last, the only way to learn the Win32 error is to ask once
// more: a service that the manager says never started gets one more start request, as the
// DLL made it.
std::string ExplainStartFailure();

} // namespace qz::tool
