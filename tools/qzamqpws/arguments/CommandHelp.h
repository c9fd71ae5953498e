#pragma once

namespace qz::tool {

// One command's description on stdout (0), or why there is none on stderr (2).
int ShowCommandHelp(const char *command);

} // namespace qz::tool
