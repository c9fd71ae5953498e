#pragma once

#include <cstdint>

#include "support/throwing/Exception.h"

namespace qz::wyr::exception {

// An encoding name that has no code page.
class InvalidLocale : public Exception {
public:
    const char *what() const noexcept override;
    int32_t GetStatusCode() const noexcept override;
};

} // namespace qz::wyr::exception
