/*
 * Starts with placeholder text that WinError replaces once it has the system's message.
 */
#include "support/throwing/osdep/OSException.h"

namespace qz::wyr::osdep {

namespace {
constexpr int32_t kStatusCode = 42;
}

OSException::OSException() : message("Unknown error") {}

// The pointer is valid only while this object's `message` lives unchanged.
const char *OSException::what() const noexcept {
    return message.c_str();
}

int32_t OSException::GetStatusCode() const noexcept {
    return kStatusCode;
}

uint32_t OSException::GetOSErrorCode() const noexcept {
    return osError;
}

} // namespace qz::wyr::osdep
