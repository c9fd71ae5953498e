#pragma once

#include "config/base/ConfigStatus.h"
#include "config/document/ConfigFile.h"
#include "tools/qzamqpws/arguments/FileTarget.h"

#include <cstdio>

namespace qz::tool {

// The document as INI text, each line behind the number of the file line it came from, after
// a comment with the path, the load status and the first malformed line. Names and values are
// written as the file holds them (WriteStored: a control byte as ^HH, a ^ as ^^). `document`
// may be null.
void WriteDocumentText(FILE *out, const char *path, ConfigStatus status,
                       const ConfigFile *document);

// The document as one line of JSON, texts decoded as WriteJsonText says, the path's members as
// WriteJsonPath writes them: {"path":..,"status":S,"statusText":..,"firstErrorLine":N,
// "sections":[{"name":..,"line":N,"entries":[{"key":..,"value":..,"line":N,"quote":Q}]}]}
void WriteDocumentJson(FILE *out, const FileTarget &file, ConfigStatus status,
                       const ConfigFile *document);

} // namespace qz::tool
