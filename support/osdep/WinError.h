#pragma once

#include <cstdint>

#include "support/osdep/OSException.h"

namespace qz::wyr::osdep {

// A failed Win32 call: the thread's last error and the system's text for it.
class WinError : public OSException {
public:
    // Takes the calling thread's last error before anything can change it, then the system's
    // message for it (kept "Unknown error" when there is none). Raises BadAllocation.
    WinError();

    int32_t GetStatusCode() const noexcept override;

private:
    struct LastError {
        uint32_t code;
    };
    explicit WinError(LastError error);
};

} // namespace qz::wyr::osdep
