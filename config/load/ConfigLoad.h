#pragma once

#include "config/base/ConfigStatus.h"
#include "config/document/ConfigFile.h"

#include <cstdio>

// Loads the file at `path` into the document: kConfigOk, kConfigErrNotFound (also for a null or
// empty path), kConfigErrAccess (it exists but cannot be read, or is no file on disk: a folder,
// a volume, a device, a pipe), or a result of LoadConfigStream. Only the bytes the file held
// when it was opened are read; a file that reports no size is an empty document.
ConfigStatus LoadConfigFile(ConfigFile *document, const char *path);

// Loads an open stream that stands at the start of the file's bytes. Skips a UTF-8 byte-order
// mark and refuses UTF-16 and UTF-32 ones (kConfigErrEncoding); kConfigErrSeek when the stream
// cannot be positioned, else the result of ReadConfigLines. The stream stays open.
ConfigStatus LoadConfigStream(ConfigFile *document, FILE *stream);
