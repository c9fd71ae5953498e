#pragma once

#include <cstdint>
#include <cstring>

#include "support/InvalidLocale.h"
#include "support/WithLocation.h"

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

// The raise site for an unknown encoding name. The file and line a catcher finds stamped on the
// InvalidLocale are the raise-site numbers callers rely on, not lines of this file: they stay
// as they are when the code moves.
[[noreturn]] inline void _RaiseInvalidLocale() {
    constexpr const char *kFile = "osdep/_GetCodePageID";
    constexpr int32_t kLine = 58;
    throw exception::WithLocation(exception::InvalidLocale(), kFile, kLine);
}

// As _TryGetCodePageID, raising InvalidLocale for an unknown name.
inline uint32_t _GetCodePageID(const char *name) {
    uint32_t codePage = 0;
    if (!_TryGetCodePageID(name, codePage)) {
        _RaiseInvalidLocale();
    }
    return codePage;
}

} // namespace qz::wyr::osdep
