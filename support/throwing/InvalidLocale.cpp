/*
 * Reports an unknown encoding name; the status is negative because 0x8ABC7024 has its top bit set.
 */
#include "support/throwing/InvalidLocale.h"

namespace qz::wyr::exception {

const char *InvalidLocale::what() const noexcept {
    return "Invalid locale";
}

int32_t InvalidLocale::GetStatusCode() const noexcept {
    return static_cast<int32_t>(0x8ABC7024u);
}

} // namespace qz::wyr::exception
