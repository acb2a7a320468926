// The outside procedures module (gauges\ZOMA\orvex.gau): loaded by name at
// start-up, initialised over the procedures database, freed at shut-down. While
// GetXMLFileInfoProc is NULL procedures are not available and every query of the
// procedure lists is skipped.
#pragma once

#include <cstdint>

#include "fmc/records/route_records.h"

inline constexpr char kProceduresModulePath[] = ".\\gauges\\ZOMA\\orvex.gau";
inline constexpr char kProceduresDatabasePath[] = ".\\Corvane\\navdata\\ProceduresDB.xml";
inline constexpr char kProceduresSchemaPath[] = ".\\Corvane\\navdata\\FMC.xsd";

// The module's four cdecl functions, as the module itself declares them (the
// stand-in in platform/procedures includes this). GetXMLFileInfo: three list
// outs, NULL, the legs route, three count outs, NULL, airport, procedure,
// transition or runway, a 400-byte text out, the runway filter flag, the runway,
// the kind.
typedef int32_t InitXmlFmcFunction(const char* databasePath, const char* schemaPath);
typedef void UnInitXmlFmcFunction();
typedef int32_t GetXmlFileInfoFunction(void** sids, void** stars, void** approaches, void* unused4, FmcRoute* legs,
                                       int32_t* sidCount, int32_t* starCount, int32_t* approachCount, void* unused9,
                                       const char* airport, const char* procedure, const char* transition, char* text,
                                       int32_t filterByRunway, const char* runway, int32_t kind);
typedef int32_t GetXmlWriteFunction(const char* airport, const char* name, const char* second, const char* runways,
                                    int32_t code, FmcRoute* route);
typedef InitXmlFmcFunction* InitXmlFmcFn;
typedef UnInitXmlFmcFunction* UnInitXmlFmcFn;
typedef GetXmlFileInfoFunction* GetXmlFileInfoFn;
typedef GetXmlWriteFunction* GetXmlWriteFn;

extern GetXmlFileInfoFn GetXMLFileInfoProc;

// Loads and initialises the module; a missing module, a missing InitXMLFMC or an
// initialisation that answers 0 leaves GetXMLFileInfoProc NULL, silently.
void LoadProceduresModule();
// UnInitXMLFMC, then the module is freed.
void UnloadProceduresModule();
int32_t ProceduresModuleLoaded();
