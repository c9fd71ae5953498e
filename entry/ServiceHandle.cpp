#include "entry/ServiceHandle.h"

namespace qz::entry {

ServiceHandle::ServiceHandle(ServiceHandle &&other) noexcept
    : system(other.system), handle(other.handle) {
    other.handle = nullptr;
}

ServiceHandle &ServiceHandle::operator=(ServiceHandle &&other) noexcept {
    if (this != &other) {
        Close();
        system = other.system;
        handle = other.handle;
        other.handle = nullptr;
    }
    return *this;
}

void ServiceHandle::Close() noexcept {
    if (handle != nullptr) {
        // Nothing to do about a failed close: the result is ignored.
        system->CloseServiceHandle(handle);
        handle = nullptr;
    }
}

} // namespace qz::entry
