#pragma once

// The Windows service that the DLL's start-up call looks after, named once for the DLL, the
// tools and the tests. The DLL holds the name wide and narrows it as it would any name; the
// tools and the tests ask the Service Control Manager with the narrow form.

#define QZ_HOST_SERVICE_NAME "QZZentrixAMQPHost"

namespace qz::entry {

inline constexpr char kHostServiceName[] = QZ_HOST_SERVICE_NAME;
inline constexpr wchar_t kHostServiceNameWide[] = L"" QZ_HOST_SERVICE_NAME;

} // namespace qz::entry

#undef QZ_HOST_SERVICE_NAME
