// The procedures database of the procedures module: the manifest
// (ProceduresDB.xml) and one file an airport (<ICAO>.xml) in the navdata folder,
// read with pugixml. The airport files are outside input: every answer is cut to
// the FMC's fields and limits (names of 11 characters, 200 legs, a 400-byte
// runway text), and a file that does not parse answers nothing.
//
// An airport file:
//   <?xml version="1.0" encoding="UTF-8"?>
//   <Procedures ICAO="KSEA">
//     <Sid Name="HAROB6">
//       <Runways>16L,16C,16R</Runways>
//       <RunwayTransition Runway="16L"><Leg .../></RunwayTransition>
//       <Leg Ident="FOURT" Lat="47.297764" Lon="-122.484147" Alt="3000" AltType="A"/>
//       <Transition Name="OLM"><Leg .../></Transition>
//     </Sid>
//     <Star Name="KRATR2">...</Star>
//     <Approach Name="I10R">... <Leg Ident="RW10R" Runway="1" .../> missed approach legs ...</Approach>
//   </Procedures>
// A Star and an Approach carry their Name as their only attribute and none of the
// three elements nests another of its kind: DELETE PROCEDURE of the FMC cuts them
// out of the file by their start text and their first end tag.
//
// Leg attributes: Ident, Lat, Lon, Freq (MHz), Alt and Alt2 (feet) with AltType
// (AT, A, B or W for a window Alt "B" to Alt2 "A"), Speed (knots), Path (the path
// type 0-7) with Course, Value, Turn (L or R), FlyOver and Heading (1), Runway
// (1: the approach's runway), and Hold (1: a hold at the leg before) with
// HoldInbound, HoldTurn, HoldTime (minutes) or HoldDistance (nm).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "fmc/route/procedures_module.h"

namespace orvex {

// A manifest must parse and have a ProceduresDB root.
bool IsProceduresDatabase(const char* bytes, size_t size);

// An airport ident that may name a file: 1 to 4 letters and digits.
bool IsAirportFileName(const char* ident);

// Parses an airport file; false (document empty) when it does not parse or has
// no Procedures root.
bool LoadAirportDocument(const char* bytes, size_t size, pugi::xml_document* document);

// The answer of GetXMLFileInfo over a parsed airport file (a NULL document: no
// file). Every out is written: lists NULL and counts 0 when there is nothing.
void AnswerFileInfo(const pugi::xml_document* document, void** sids, void** stars, void** approaches, FmcRoute* legs,
                    int32_t* sidCount, int32_t* starCount, int32_t* approachCount, const char* procedure,
                    const char* transition, char* text, int32_t filterByRunway, const char* runway, int32_t kind);

// Puts a saved procedure into the document (made a new airport file when empty):
// the store code's element replaced or added with the route's legs. false for a
// code or a name it cannot store.
bool StoreProcedure(pugi::xml_document* document, const char* airport, int32_t code, const char* name,
                    const char* second, const char* runways, const FmcRoute* route);

// An airport file is small; anything larger is not one.
inline constexpr size_t kMaxFileBytes = 8u << 20;

// The parsed document of an airport file (a Windows path), read and parsed once
// and kept until the file changes: its identity, size or times differ, or it
// changed so lately that its times may not show a further change (then its bytes
// are read and compared). NULL when the file is not there, is too large or does
// not parse. A few files are kept.
const pugi::xml_document* AirportDocument(const std::string& path);
// The module wrote the file: its kept document goes.
void ForgetAirportDocument(const std::string& path);
void ClearAirportDocumentCache();
// How many times airport files were read since the module was loaded.
int32_t AirportFileReadings();

// The document as the file's bytes.
std::string DocumentText(const pugi::xml_document& document);

// Frees a list the module made (tests; the FMC frees its lists itself).
void FreeList(ProcedureList* anyNode);

}  // namespace orvex
