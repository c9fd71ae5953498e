#pragma once

#include "config/base/ConfigStatus.h"

#include <cstdint>
#include <cstdio>

// Opens `path` for reading ("rb") only when it is a file on disk, and tells its size at that
// moment. kConfigOk with *stream and *size set; kConfigErrNotFound when nothing is there;
// kConfigErrAccess when something is there that cannot be opened or is no file on disk (a
// folder, a volume, a device, a pipe); kConfigErrNoMemory when no stream can be made. Checked on
// the opened handle, so nothing swapped in after a check is read. Never blocks on the open.
ConfigStatus OpenDiskFile(const char *path, FILE **stream, uint64_t *size);
