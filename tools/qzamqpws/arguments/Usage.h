#pragma once

#include <cstdio>

namespace qz::tool {

void PrintUsage(FILE *out);

// Prints one line to stderr, "qzamqpws: COMMAND: MESSAGEDETAIL; see 'qzamqpws help COMMAND'"
// (without COMMAND when it is null), and returns 2, the status of bad usage. `detail` may be
// null.
int UsageError(const char *command, const char *message, const char *detail = nullptr);

const char *ToolVersion();

} // namespace qz::tool
