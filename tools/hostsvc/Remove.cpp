#include "tools/common/ScHandle.h"
#include "tools/hostsvc/Commands.h"

namespace qz::hostsvc {

int Remove(const char *name) {
    ScHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (manager.Get() == nullptr) {
        return Fail("OpenSCManagerA");
    }
    ScHandle service(OpenServiceA(manager.Get(), name, DELETE | SERVICE_STOP));
    if (service.Get() == nullptr) {
        return Fail("OpenServiceA");
    }
    // A stopped service refuses the stop request; it is deleted all the same.
    SERVICE_STATUS status;
    ControlService(service.Get(), SERVICE_CONTROL_STOP, &status);
    if (!DeleteService(service.Get())) {
        return Fail("DeleteService");
    }
    return 0;
}

} // namespace qz::hostsvc
