/* Loads the DLL at run time and calls the exports through the header's
 * function-pointer types, as a runtime that does not link against the
 * import library does. */
#include "console.h"
#include "qzamqpws.h"

static ConsumerProc Resolve(void *dll, const char *name) {
    ConsumerProc proc = GetProcAddress(dll, name);
    if (proc == 0) {
        ConsumerSay("FAIL GetProcAddress found no export named:");
        ConsumerSay(name);
    }
    return proc;
}

/* Takes the export NAME as a FN_TYPE, calls it with ARGS and compares the
 * result; a missing export is a failure. */
#define CHECK_CALL(FN_TYPE, NAME, ARGS, EXPECTED)                                                  \
    do {                                                                                           \
        FN_TYPE fn = (FN_TYPE)Resolve(dll, NAME);                                                  \
        failures += fn != 0 ? ConsumerExpect(NAME #ARGS, fn ARGS, EXPECTED) : 1;                   \
    } while (0)

int ConsumerRun(void) {
    int failures = 0;
    void *dll = LoadLibraryA("qzamqpws.dll");
    if (dll == 0) {
        ConsumerSay("FAIL LoadLibraryA(\"qzamqpws.dll\")");
        return 1;
    }
    /* No host service is installed where this runs: -1 at once. */
    CHECK_CALL(QzStartAmqpWebServiceHostFn, "StartAmqpWebServiceHost_QZ_AMQPWS_", (), -1);
    /* A file that cannot be read counts as a debug copy. */
    CHECK_CALL(QzIsDuplicatedWSForDebugFn, "IsDuplicatedWSForDebug_QZ_AMQPWS_",
               ("no-such-file.ini"), 1);
    failures += ConsumerExpect("FreeLibrary(dll) != 0", FreeLibrary(dll) != 0, 1);
    return failures;
}
