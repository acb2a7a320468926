/*
 * Binds the functions of an outside TCAS library by ordinal and manages the one computer handle
 * created through them. Binding comes first; connecting then creates the computer, publishes the
 * traffic and advisory blocks and hands over the input records, whose addresses stay valid because
 * tcasBlocks is static. Release the computer before the imports, since its release needs the bound
 * function.
 */
#include "at/tcas_link.h"

#include "gaugekit/hub_records.h"

TcasImports tcasImports;
TcasBlocks tcasBlocks;
int32_t tcasHandle;

static HMODULE tcasLibrary;

// GetProcAddress takes an ordinal as a pointer value with the number in its low word and zeros
// above, hence the cast.
template <class Function>
static bool BindOrdinal(HMODULE library, uintptr_t ordinal, Function* slot) {
    *slot = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, reinterpret_cast<LPCSTR>(ordinal))));
    return *slot != nullptr;
}

bool BindTcasImports() {
    HMODULE library = LoadLibraryA(kTcasLibraryPath);
    if (library == nullptr) return false;
    // Bound into a local first, so a missing ordinal leaves tcasImports untouched.
    TcasImports imports = {};
    const bool bound = BindOrdinal(library, 1, &imports.create) && BindOrdinal(library, 2, &imports.release) &&
                       BindOrdinal(library, 3, &imports.reset) && BindOrdinal(library, 8, &imports.advisory) &&
                       BindOrdinal(library, 12, &imports.updateOwn) && BindOrdinal(library, 13, &imports.evaluate) &&
                       BindOrdinal(library, 14, &imports.keepOwnState) && BindOrdinal(library, 15, &imports.keepIntruder);
    if (!bound) {
        FreeLibrary(library);
        return false;
    }
    tcasLibrary = library;
    tcasImports = imports;
    return true;
}

void ReleaseTcasImports() {
    if (tcasLibrary != nullptr) FreeLibrary(tcasLibrary);
    tcasLibrary = nullptr;
    // Cleared so that the callers' null tests skip the unloaded functions.
    tcasImports = TcasImports{};
}

void ConnectTcasComputer() {
    // A second connect without a disconnect would otherwise leak the first computer.
    ReleaseTcasComputer();
    if (tcasImports.create != nullptr) tcasHandle = tcasImports.create(kTcasComputerKind);
    CockpitStateRecord* c = cockpitStateRecord;
    if (c != nullptr) {
        c->trafficRecords = tcasBlocks.traffic;
        c->trafficCount = &tcasBlocks.trafficCount;
        c->tcasAdvisory = &tcasBlocks.advisory;
    }
    TcasOwnState& own = tcasBlocks.own;
    if (tcasImports.keepOwnState != nullptr) tcasImports.keepOwnState(&own);
    // Set after the hand-over call, so these values stand whatever that call writes.
    own.word8 = own.word16 = own.word20 = own.word36 = own.word40 = own.word52 = own.word56 = 1;
    TcasIntruderInput& intruder = tcasBlocks.intruder;
    if (tcasImports.keepIntruder != nullptr) tcasImports.keepIntruder(&intruder);
    intruder.word20 = intruder.word24 = intruder.word36 = intruder.word40 = 0;
    intruder.word28 = 3;
}

void ReleaseTcasComputer() {
    if (tcasHandle != 0 && tcasImports.release != nullptr) tcasImports.release(tcasHandle);
    tcasHandle = 0;
}

void ResetTcasLink() {
    tcasBlocks = TcasBlocks{};
    tcasHandle = 0;
}
