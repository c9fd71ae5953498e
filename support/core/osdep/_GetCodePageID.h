#pragma once

#include <cstdint>
#include <cstring>

namespace qz::wyr::osdep {

// Windows code page of an encoding name, compared byte for byte: "" is the system ANSI code
// page (0), "US-ASCII" 20127, "cp932" 932. False for any other name, null included.
inline bool _TryGetCodePageID(const char *name, uint32_t &codePage) noexcept {
    struct Known {
        const char *name;
        uint32_t codePage;
    };
    constexpr Known kKnown[] = {{"", 0}, {"US-ASCII", 20127}, {"cp932", 932}};
    if (name == nullptr) {
        return false;
    }
    for (const Known &known : kKnown) {
        if (std::strcmp(name, known.name) == 0) {
            codePage = known.codePage;
            return true;
        }
    }
    return false;
}

} // namespace qz::wyr::osdep
