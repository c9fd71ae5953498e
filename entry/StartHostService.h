#pragma once

#include <cstdint>

#include "entry/ServiceControl.h"

namespace qz::entry {

// Makes sure the host service "QZZentrixAMQPHost" runs: a service that is
// installed but not running is switched to automatic start, started with
// "-user" and checked again after 20 seconds. Returns 0 when it runs and -1
// otherwise, also when memory or the name conversion fails. Every handle it
// opens is closed before it returns.
int32_t StartHostService(const ServiceControl &system) noexcept;

} // namespace qz::entry
