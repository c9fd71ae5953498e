/* Calls the exports through the import library (libqzamqpws.dll.a for GNU
 * ld, qzamqpws.lib for MSVC-style linkers). */
#include "console.h"
#include "qzamqpws.h"

/* The header's pointer types must match its declarations. */
_Static_assert(_Generic(&StartAmqpWebServiceHost_QZ_AMQPWS_, QzStartAmqpWebServiceHostFn : 1,
                        default : 0),
               "QzStartAmqpWebServiceHostFn");
_Static_assert(_Generic(&IsDuplicatedWSForDebug_QZ_AMQPWS_, QzIsDuplicatedWSForDebugFn : 1,
                        default : 0),
               "QzIsDuplicatedWSForDebugFn");

int ConsumerRun(void) {
    int failures = 0;
    /* No host service is installed where this runs: -1 at once. */
    failures += ConsumerExpect("StartAmqpWebServiceHost_QZ_AMQPWS_()",
                               StartAmqpWebServiceHost_QZ_AMQPWS_(), -1);
    /* A file that cannot be read counts as a debug copy. */
    failures += ConsumerExpect("IsDuplicatedWSForDebug_QZ_AMQPWS_(missing file)",
                               IsDuplicatedWSForDebug_QZ_AMQPWS_("no-such-file.ini"), 1);
    return failures;
}
