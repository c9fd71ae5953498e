#pragma once

#include <windows.h>

#include <string>

#include "qzamqpws.h"

namespace qz::tool {

// qzamqpws.dll from the program's own folder, loaded by its full path as the runtime loads it,
// and its two exports; unloaded again by the destructor.
class QzamqpwsLibrary {
public:
    QzamqpwsLibrary() = default;
    ~QzamqpwsLibrary();
    QzamqpwsLibrary(const QzamqpwsLibrary &) = delete;
    QzamqpwsLibrary &operator=(const QzamqpwsLibrary &) = delete;

    // False with `error` saying why when the DLL or one of its exports cannot be had.
    bool Load(std::string &error);

    QzIsDuplicatedWSForDebugFn isDuplicatedWSForDebug = nullptr;
    QzStartAmqpWebServiceHostFn startAmqpWebServiceHost = nullptr;

private:
    HMODULE module_ = nullptr;
};

} // namespace qz::tool
