#pragma once

#include <cstdint>
#include <exception>

namespace qz::wyr::exception {

class Exception;
template <class E> E WithLocation(E error, const char *file, int32_t line);

// Root of the library's exceptions. Every raise site stamps its source file and line.
class Exception : public std::exception {
public:
    Exception() noexcept = default;

    const char *what() const noexcept override;
    virtual int32_t GetStatusCode() const noexcept;

    // Null and 0 when the object was never stamped.
    const char *GetFile() const noexcept { return file; }
    int32_t GetLine() const noexcept { return line; }

private:
    template <class E> friend E WithLocation(E error, const char *file, int32_t line);

    int32_t line = 0;
    const char *file = nullptr;
};

} // namespace qz::wyr::exception
