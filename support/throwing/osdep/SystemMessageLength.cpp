/*
 * Cuts a message at its first carriage return, dropping the char before it too.
 */
#include "support/throwing/osdep/SystemMessageLength.h"

#include <cstring>

namespace qz::wyr::osdep {

uint32_t SystemMessageLength(const char *text, uint32_t count) noexcept {
    const void *cr = std::memchr(text, '\r', count);
    if (cr == nullptr) {
        return count;
    }
    const auto position = static_cast<uint32_t>(static_cast<const char *>(cr) - text);
    // For "ab.\r\n" position is 3 and 2 chars stay; 0 is tested because the unsigned subtraction
    // would wrap.
    return position > 0 ? position - 1 : 0;
}

} // namespace qz::wyr::osdep
