#pragma once

#include <cstdint>

// The secret that keys the name hash. Drawn from the system's random source for each load, so
// that no file can be made whose names collide: which slots names take varies from load to
// load, what a load finds never does.
struct ConfigNameKey {
    uint32_t words[2];
};

// Fills *key from the system's random source (RtlGenRandom on Windows, getrandom elsewhere).
// Never fails: without the random source the key is made from what this call can see (its
// addresses), weaker but still no constant a file could be crafted against.
void DrawConfigNameKey(ConfigNameKey *key);
