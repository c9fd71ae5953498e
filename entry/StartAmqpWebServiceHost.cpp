#include "qzamqpws.h"

// Placeholder until the service-control sequence lands: reports the host as
// not running.
extern "C" int __cdecl StartAmqpWebServiceHost_QZ_AMQPWS_(void) {
    return -1;
}
