#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Files for the debug-copy check under failing allocations, reaching every part of the reader:
// growing line buffers, repeated sections and keys, joined line parts, sorting, and values
// whose escapes matter.
struct CheckCase {
    const char *name;
    std::string bytes;
    int32_t decoded;   // the answer for the decoded value
    int32_t undecoded; // the answer when the decoding has no memory
    bool converts;     // whether the check converts a value (with the task allocator)
};

// Undecoded, a value with a backslash may or may not be the tag: 1, as for every failure after
// the document was made. Without one it is compared as it is.
inline std::vector<CheckCase> CheckCasesUnderFaults() {
    return {
        {"escaped tag",
         "[Service]\nDesc Line1=a\nDesc Line2=b\nLong=" + std::string(600, 'x') +
             "\n[Amqp]\nHost=h\n[service]\nTags=Zentrix\\x44ebug\n",
         1, 1, true},
        {"escaped tag alone", "[Service]\nTags=Zentrix\\x44ebug\n", 1, 1, true},
        {"escaped tag joined", "[Service]\nTags Line1=Zentrix\nTags Line2=\\x44ebug\n", 1, 1, true},
        // A decoded NUL is converted with the value, which then differs by its length.
        {"NUL after the tag", "[Service]\nTags=ZentrixDebug\\x00junk\n", 0, 1, true},
        {"other tag", "[Service]\nTags=Production\nTags=Release\n", 0, 0, true},
        {"no tag", "[Service]\nName=Orders\n", 1, 1, false},
    };
}
