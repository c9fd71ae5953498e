#pragma once

#include "entry/ServiceControl.h"
#include "support/core/TaskWString.h"

namespace qz::entry {

enum class ServiceState {
    kRunning,
    kNotRunning,      // also when the manager, the service or its state cannot be reached
    kNameUnconverted, // the name has no narrow form: nothing was asked
};

// Whether service `name` can be queried and is in the running state (pending
// states count as not running). Opens and closes its own manager connection.
ServiceState IsServiceRunning(const ServiceControl &system,
                              const qz::wyr::TaskWString &name) noexcept;

} // namespace qz::entry
