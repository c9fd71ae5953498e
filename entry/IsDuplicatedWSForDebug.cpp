#include "qzamqpws.h"

#include "entry/IsDebugCopy.h"

// Never throws: every failure has its 0 or 1.
extern "C" int __cdecl IsDuplicatedWSForDebug_QZ_AMQPWS_(const char *path) {
    return qz::entry::IsDebugCopy(path);
}
