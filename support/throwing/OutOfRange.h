#pragma once

#include <cstdint>

#include "support/throwing/Exception.h"

namespace qz::wyr::exception {

// A size computation overflowed 32 bits.
class OutOfRange : public Exception {
public:
    const char *what() const noexcept override;
    int32_t GetStatusCode() const noexcept override;
};

} // namespace qz::wyr::exception
