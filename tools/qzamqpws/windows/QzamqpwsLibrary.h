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

    // False, having said why on stderr, when the DLL or one of its exports cannot be had: the
    // command then ends with exit status 2.
    bool Load();

    QzIsDuplicatedWSForDebugFn isDuplicatedWSForDebug = nullptr;
    QzStartAmqpWebServiceHostFn startAmqpWebServiceHost = nullptr;

private:
    // False with `error` saying why.
    bool Open(std::string &error);

    HMODULE module_ = nullptr;
};

} // namespace qz::tool
