/*
 * Gives the fallback text and status -1 for exceptions that override neither.
 */
#include "support/throwing/Exception.h"

namespace qz::wyr::exception {

const char *Exception::what() const noexcept {
    return "unspecified exception";
}

int32_t Exception::GetStatusCode() const noexcept {
    return -1;
}

} // namespace qz::wyr::exception
