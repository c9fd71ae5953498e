#include "config/text/ConfigNameKey.h"

#include "config/text/ConfigNameHash.h"

#include <cstddef>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
// The header's RtlGenRandom is advapi32's SystemFunction036, as ntsecapi.h declares it.
#include <ntsecapi.h>
#else
#include <sys/random.h>
#endif

namespace {

bool DrawRandom(ConfigNameKey *key) {
#ifdef _WIN32
    return RtlGenRandom(key->words, sizeof key->words) != FALSE;
#else
    // GRND_NONBLOCK: a system whose pool is not ready yet must not hold the load up.
    return getrandom(key->words, sizeof key->words, GRND_NONBLOCK) ==
           static_cast<ssize_t>(sizeof key->words);
#endif
}

uint32_t Mix(uintptr_t value) {
    auto mixed = static_cast<uint64_t>(value);
    mixed ^= mixed >> 33;
    mixed *= 0xFF51AFD7ED558CCDu;
    mixed ^= mixed >> 33;
    return static_cast<uint32_t>(mixed ^ (mixed >> 32));
}

} // namespace

void DrawConfigNameKey(ConfigNameKey *key) {
    int32_t drawn = DrawRandom(key) ? 1 : 0;
    HookNameKey(key, &drawn);
    if (!drawn) {
        // The stack's and the key's addresses differ between processes (address space layout
        // randomisation) and between loads of different documents.
        int local = 0;
        key->words[0] = Mix(reinterpret_cast<uintptr_t>(&local));
        key->words[1] = Mix(reinterpret_cast<uintptr_t>(key) ^ key->words[0]);
    }
}
