#pragma once

#include <cstdint>

#include "support/throwing/osdep/OSException.h"

namespace qz::wyr::osdep {

// A failed Win32 call: the thread's last error and the system's text for it.
class WinError : public OSException {
public:
    // Takes the calling thread's last error before anything can change it, then the system's
    // message for it (kept "Unknown error" when there is none). Raises BadAllocation.
    WinError();
    // The same for a last error that the caller read before it could change.
    explicit WinError(uint32_t lastError);

    int32_t GetStatusCode() const noexcept override;
};

} // namespace qz::wyr::osdep
