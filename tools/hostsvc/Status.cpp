#include <cstdio>
#include <vector>

#include "tools/common/ScHandle.h"
#include "tools/common/ServiceNames.h"
#include "tools/hostsvc/Commands.h"

namespace qz::hostsvc {

int Status(const char *name) {
    ScHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (manager.Get() == nullptr) {
        return Fail("OpenSCManagerA");
    }
    // Each access right serves one of the two queries below; without it, that query is denied.
    ScHandle service(
        OpenServiceA(manager.Get(), name, SERVICE_QUERY_STATUS | SERVICE_QUERY_CONFIG));
    if (service.Get() == nullptr) {
        return Fail("OpenServiceA");
    }
    SERVICE_STATUS_PROCESS status;
    DWORD needed = 0;
    if (!QueryServiceStatusEx(service.Get(), SC_STATUS_PROCESS_INFO,
                              reinterpret_cast<BYTE *>(&status), sizeof status, &needed)) {
        return Fail("QueryServiceStatusEx");
    }
    // The configuration's strings follow the record: ask for the size first.
    QueryServiceConfigA(service.Get(), nullptr, 0, &needed);
    // At least one whole structure is allocated even if the sizing call gave a smaller number, so
    // the second call can report the real error.
    std::vector<BYTE> config(needed < sizeof(QUERY_SERVICE_CONFIGA) ? sizeof(QUERY_SERVICE_CONFIGA)
                                                                    : needed);
    // The record and its strings lie inside `config`, which must outlive them.
    auto *record = reinterpret_cast<QUERY_SERVICE_CONFIGA *>(config.data());
    if (!QueryServiceConfigA(service.Get(), record, static_cast<DWORD>(config.size()), &needed)) {
        return Fail("QueryServiceConfigA");
    }
    // printf may only fill the buffer, so a write error can first show at the flush.
    std::printf("state=%s start=%s\n", qz::tools::ServiceStateName(status.dwCurrentState),
                qz::tools::ServiceStartTypeName(record->dwStartType));
    // The one command with output: a test must not take a lost line for an answer.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fputs("qzhostsvc: cannot write the output\n", stderr);
        return 2;
    }
    return 0;
}

} // namespace qz::hostsvc
