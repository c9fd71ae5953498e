/*
 * Reports a size overflow; 0x8ABC7007 exceeds the int32_t maximum, so the status is negative.
 */
#include "support/throwing/OutOfRange.h"

namespace qz::wyr::exception {

const char *OutOfRange::what() const noexcept {
    return "Out of range";
}

int32_t OutOfRange::GetStatusCode() const noexcept {
    return static_cast<int32_t>(0x8ABC7007u);
}

} // namespace qz::wyr::exception
