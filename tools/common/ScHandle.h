#pragma once

#include <windows.h>

namespace qz::hostsvc {

// Closes a Service Control Manager handle when it goes out of scope.
class ScHandle {
public:
    explicit ScHandle(SC_HANDLE handle) : handle(handle) {}
    ~ScHandle() {
        if (handle != nullptr) {
            CloseServiceHandle(handle);
        }
    }
    ScHandle(const ScHandle &) = delete;
    ScHandle &operator=(const ScHandle &) = delete;

    SC_HANDLE Get() const { return handle; }

private:
    SC_HANDLE handle;
};

} // namespace qz::hostsvc
