#pragma once

#include <cstdio>

namespace qz::tool {

void PrintUsage(FILE *out);

// Prints "qzamqpws: MESSAGE" and the usage to stderr; returns 2, the status of bad usage.
int UsageError(const char *message, const char *detail);

const char *ToolVersion();

} // namespace qz::tool
