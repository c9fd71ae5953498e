#include "qzamqpws.h"

#include "entry/StartHostService.h"
#include "entry/SystemServiceControl.h"

// Never throws: the sequence reports every failure as -1.
extern "C" int __cdecl StartAmqpWebServiceHost_QZ_AMQPWS_(void) {
    const qz::entry::SystemServiceControl system;
    return qz::entry::StartHostService(system);
}
