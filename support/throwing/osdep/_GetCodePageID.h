#pragma once

#include <cstdint>

#include "support/core/osdep/_GetCodePageID.h"
#include "support/throwing/InvalidLocale.h"
#include "support/throwing/WithLocation.h"

namespace qz::wyr::osdep {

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
