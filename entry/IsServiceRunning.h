#pragma once

#include "entry/ServiceControl.h"
#include "support/WString.h"

namespace qz::entry {

// Sets `running` to true only if service `name` can be queried and is in the
// running state (pending states count as not running). Opens and closes its
// own manager connection. Returns false, with `running` false, only when the
// name cannot be converted.
bool IsServiceRunning(const ServiceControl &system, const qz::wyr::WString &name,
                      bool &running) noexcept;

} // namespace qz::entry
