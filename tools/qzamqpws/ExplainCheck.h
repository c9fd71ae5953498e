#pragma once

#include <string>

namespace qz::tool {

// Why the debug-copy check gave `result` for `path` (null allowed), in plain words, from
// loading the file with the reader's defaults as the DLL does: "not loadable: file not found",
// "debug copy: Service/Tags is \"zentrixdebug\" (line 4)", ...
std::string ExplainCheck(const char *path, int result);

} // namespace qz::tool
