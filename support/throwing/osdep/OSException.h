#pragma once

#include <cstdint>

#include "support/throwing/Exception.h"
#include "support/throwing/String.h"

namespace qz::wyr::osdep {

// A failure reported by the operating system, with its message and error number.
class OSException : public exception::Exception {
public:
    // Message "Unknown error", error number 0. Raises BadAllocation.
    OSException();
    // Copies the message into a block of its own. Raises OutOfRange or BadAllocation.
    OSException(const OSException &other) = default;

    const char *what() const noexcept override;
    int32_t GetStatusCode() const noexcept override;
    virtual uint32_t GetOSErrorCode() const noexcept;

protected:
    String message;
    uint32_t osError = 0;
};

} // namespace qz::wyr::osdep
