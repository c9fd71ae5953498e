// The check seam of the test build: moves PATH.next over PATH, when there is one, between the
// DLL's answer and the tool's own reading, so the file changes exactly there.
#include "tools/qzamqpws/commands/CheckSeam.h"

#include <windows.h>

#include <string>

namespace qz::tool {

void BetweenAnswerAndReading(const char *path) {
    if (path == nullptr || *path == '\0') {
        return;
    }
    const std::string next = std::string(path) + ".next";
    if (GetFileAttributesA(next.c_str()) != INVALID_FILE_ATTRIBUTES) {
        MoveFileExA(next.c_str(), path, MOVEFILE_REPLACE_EXISTING);
    }
}

} // namespace qz::tool
