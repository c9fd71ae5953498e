#include "tools/qzamqpws/windows/QzamqpwsLibrary.h"

#include "tools/common/Win32Error.h"

#include <cstdio>

namespace qz::tool {

namespace {

// The program's folder with its trailing separator, or "" when the path does not fit.
std::string ProgramFolder() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    if (length == 0 || length >= sizeof path) {
        return std::string();
    }
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

// GetProcAddress's FARPROC says nothing about the export's real signature.
template <class Function> Function Export(HMODULE module, const char *name) {
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(module, name)));
}

} // namespace

QzamqpwsLibrary::~QzamqpwsLibrary() {
    if (module_ != nullptr) {
        FreeLibrary(module_);
    }
}

bool QzamqpwsLibrary::Load() {
    std::string error;
    if (!Open(error)) {
        std::fprintf(stderr, "qzamqpws: %s\n", error.c_str());
        return false;
    }
    return true;
}

bool QzamqpwsLibrary::Open(std::string &error) {
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
        error = "cannot find the program's own folder";
        return false;
    }
    const std::string path = folder + "qzamqpws.dll";
    module_ = LoadLibraryA(path.c_str());
    if (module_ == nullptr) {
        error = "cannot load " + path + " (" + qz::tools::Win32ErrorText(GetLastError()) + ")";
        return false;
    }
    isDuplicatedWSForDebug =
        Export<QzIsDuplicatedWSForDebugFn>(module_, "IsDuplicatedWSForDebug_QZ_AMQPWS_");
    startAmqpWebServiceHost =
        Export<QzStartAmqpWebServiceHostFn>(module_, "StartAmqpWebServiceHost_QZ_AMQPWS_");
    if (isDuplicatedWSForDebug == nullptr || startAmqpWebServiceHost == nullptr) {
        error = path + " lacks one of its exports";
        return false;
    }
    return true;
}

} // namespace qz::tool
