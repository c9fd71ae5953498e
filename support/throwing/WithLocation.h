#pragma once

#include <cstdint>
#include <type_traits>

#include "support/throwing/Exception.h"

namespace qz::wyr::exception {

// Stamps a raise site's file and line into an exception and returns a copy of the same class.
template <class E> E WithLocation(E error, const char *file, int32_t line) {
    static_assert(std::is_base_of_v<Exception, E>,
                  "only the library's exceptions carry a location");
    Exception &base = error;
    base.file = file;
    base.line = line;
    return error;
}

} // namespace qz::wyr::exception
