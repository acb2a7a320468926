#include "at/fsuipc_link.h"

#include "fsuipc/fsuipc_module.h"

FsuipcClient fsuipcClient;

// The module client's result codes are the link's: 0 open, 1 already open, 2 no FSUIPC.
static_assert(DWORD{FSUIPC_MODULE_OK} == DWORD{FSUIPC_OK} &&
              DWORD{FSUIPC_MODULE_ALREADY_OPEN} == DWORD{FSUIPC_ALREADY_OPEN} &&
              DWORD{FSUIPC_MODULE_NO_FSUIPC} == DWORD{FSUIPC_NO_FSUIPC});

void UseDefaultFsuipcClient() {
    fsuipcClient = FsuipcClient{FsuipcModuleOpen, FsuipcModuleRead, FsuipcModuleWrite, FsuipcModuleProcess,
                                FsuipcModuleClose};
}
