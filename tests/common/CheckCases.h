#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Files for the debug-copy check under failing allocations, reaching every part of the reader:
// growing line buffers, repeated sections and keys, joined line parts, sorting, and a value
// whose escapes matter.
struct CheckCase {
    const char *name;
    std::string bytes;
    int32_t decoded;   // the answer for the decoded value
    int32_t undecoded; // the answer when the decoding has no memory
    bool converts;     // whether the check converts a value (with the task allocator)
};

inline std::vector<CheckCase> CheckCasesUnderFaults() {
    return {
        {"escaped tag",
         "[Service]\nDesc Line1=a\nDesc Line2=b\nLong=" + std::string(600, 'x') +
             "\n[Amqp]\nHost=h\n[service]\nTags=Zentrix\\x44ebug\n",
         1, 0, true},
        {"other tag", "[Service]\nTags=Production\nTags=Release\n", 0, 0, true},
        {"no tag", "[Service]\nName=Orders\n", 1, 1, false},
    };
}
