#pragma once

#include <windows.h>

#include "entry/ServiceControl.h"
#include "support/core/TaskWString.h"

namespace qz::entry {

enum class StartRequest {
    kSent,            // StartServiceA was asked; whether it agreed is not examined
    kNotSent,         // no manager connection, or the service cannot be opened for a start
    kNameUnconverted, // the name has no narrow form: nothing was asked
};

// Asks the Service Control Manager to start service `name` with `count`
// narrow `arguments`. Opens and closes its own manager connection.
StartRequest StartServiceWithArguments(const ServiceControl &system,
                                       const qz::wyr::TaskWString &name, DWORD count,
                                       const char **arguments) noexcept;

} // namespace qz::entry
