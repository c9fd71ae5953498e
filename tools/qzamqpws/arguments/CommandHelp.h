#pragma once

namespace qz::tool {

// One command's description on stdout (0), or why there is none on stderr (2).
int ShowCommandHelp(const char *command);

// The one line for a name that is no command, "qzamqpws: 'NAME' is not a qzamqpws command; see
// 'qzamqpws help'", on stderr; returns 2.
int NotACommand(const char *name);

} // namespace qz::tool
