/*
 * Turns a load status into a fixed English phrase for the text, JSON and error output; the phrases
 * are string literals, so callers must not free them.
 */
#include "tools/qzamqpws/documents/DescribeLoadStatus.h"

namespace qz::tool {

const char *DescribeLoadStatus(ConfigStatus status) {
    switch (status) {
    case kConfigOk:
        return "loaded";
    case kConfigErrSeek:
        return "cannot seek past the byte-order mark";
    case kConfigErrEncoding:
        return "UTF-16 or UTF-32 file";
    case kConfigErrNoMemory:
        return "out of memory";
    case kConfigErrNotFound:
        return "file not found";
    case kConfigErrAccess:
        return "cannot be opened for reading (no access, a folder or a device)";
    case kConfigErrRead:
        return "read error";
    // Also takes a lookup result, such as GetDecodedValue's, that has no phrase above.
    default:
        return "unknown status";
    }
}

} // namespace qz::tool
