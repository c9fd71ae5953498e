#pragma once

#include "config/base/ConfigStatus.h"

namespace qz::tool {

// The reader's load status in plain words: "loaded", "file not found", ...
const char *DescribeLoadStatus(ConfigStatus status);

} // namespace qz::tool
