/* qzamqpws: host integration for AMQP web services.
 *
 * The DLL exports its functions under undecorated names with the cdecl
 * calling convention. Link against the import library, or load the DLL with
 * LoadLibraryA and take the functions with GetProcAddress through the
 * pointer types below. */
#ifndef QZAMQPWS_H
#define QZAMQPWS_H

/* A 64-bit process cannot load a 32-bit DLL: stop here rather than at run time. */
#if defined(_WIN64)
#error "qzamqpws.dll is a 32-bit x86 DLL: build this program for 32-bit x86"
#endif

#ifdef __cplusplus
extern "C" {
#endif

#if defined(QZAMQPWS_BUILDING)
#define QZAMQPWS_API
#elif defined(_WIN32)
#define QZAMQPWS_API __declspec(dllimport)
#else
#define QZAMQPWS_API
#endif

#if defined(_WIN32) && !defined(__cdecl) && !defined(_MSC_VER)
#define __cdecl __attribute__((__cdecl__))
#endif

/* Makes sure the host service "QZZentrixAMQPHost" runs: a stopped service is
 * switched to automatic start, started with "-user", and checked again after
 * 20 seconds. Returns 0 when the service runs, -1 otherwise. */
QZAMQPWS_API int __cdecl StartAmqpWebServiceHost_QZ_AMQPWS_(void);

/* Returns 1 when the web service described by the configuration file at path
 * is a debug copy (its "Service"/"Tags" value is "ZentrixDebug", case
 * ignored), or when the file cannot be read or has no such key; 0 otherwise.
 * path is a null-terminated narrow path in the process's ANSI code page
 * (CP_ACP: the system's, unless the program's manifest makes UTF-8 its active
 * code page), as fopen and CreateFileA take it. */
QZAMQPWS_API int __cdecl IsDuplicatedWSForDebug_QZ_AMQPWS_(const char *path);

typedef int(__cdecl *QzStartAmqpWebServiceHostFn)(void);
typedef int(__cdecl *QzIsDuplicatedWSForDebugFn)(const char *path);

#ifdef __cplusplus
}
#endif

#endif /* QZAMQPWS_H */
