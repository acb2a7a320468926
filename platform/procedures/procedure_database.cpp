/*
 * Answers questions about an airport's SIDs, STARs and approaches from its XML file, and stores
 * saved procedures into such a document. AirportDocument turns a path into a parsed document kept
 * in a shared cache, and AnswerFileInfo reads that document into linked lists or route legs
 * allocated with GlobalAlloc. StoreProcedure changes a document the caller loaded for itself, and
 * DocumentText turns it into the text to write. After the write the caller uses
 * ForgetAirportDocument, so that the next question reads the new file. Document pointers belong to
 * the cache and last until their entry is replaced, erased or cleared.
 */
#include "procedures/procedure_database.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <sys/stat.h>

#include "win32/host.h"
#include "win32/whole_files.h"
#include "win32/win32.h"

namespace orvex {

namespace {

constexpr char kRootName[] = "Procedures";
constexpr char kManifestRootName[] = "ProceduresDB";
// One byte of the list node's name is left for the terminator, so a name accepted for storing
// comes back uncut in a list.
constexpr int kListNameChars = sizeof(ProcedureList::name) - 1;
constexpr int kAirportChars = 4;
// Two digits and a side letter, as in "16R".
constexpr int kRunwayChars = 3;

// What differs between the three procedure kinds, so that one set of functions serves them: the
// XML element, the leg kinds given to transition and runway transition legs, and the prefix of a
// transition's group name.
struct ProcedureKindNames {
    const char* element;
    int32_t legKind;
    int32_t runwayTransitionKind;
    const char* transitionPrefix;
};

constexpr ProcedureKindNames kSid = {"Sid", LEG_SID, LEG_SID_RUNWAY_TRANSITION, kSidTransitionPrefix};
constexpr ProcedureKindNames kStar = {"Star", LEG_STAR, LEG_STAR_RUNWAY_TRANSITION, kStarTransitionPrefix};
// The leg kind is repeated in the runway transition place because the runway transition queries
// choose between kSid and kStar.
constexpr ProcedureKindNames kApproach = {"Approach", LEG_APPROACH, LEG_APPROACH, kApproachTransitionPrefix};

// Clears the whole field first, so the text is terminated and no old bytes follow it. A 12-byte
// field keeps the first 11 characters of a longer text; NULL leaves it empty. fieldBytes must be
// at least 1, or the length limit wraps around.
void CopyBounded(char* field, size_t fieldBytes, const char* text) {
    std::memset(field, 0, fieldBytes);
    if (text != nullptr) std::memcpy(field, text, strnlen(text, fieldBytes - 1));
}

// The casts matter: isupper and isdigit are undefined for negative values, which a plain char
// above 127 can be.
bool IsNameCharacter(char c) { return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '.'; }

// A name the module stores: 1 to 11 capitals, digits or '.'.
bool IsStorableName(const char* name, int maximum) {
    if (name == nullptr || name[0] == '\0') return false;
    int n = 0;
    for (const char* c = name; *c != '\0'; ++c, ++n) {
        // The length is tested before the character counts. With a maximum of 3, "16R" passes,
        // while "16RX" fails at the X, where n is 3.
        if (n >= maximum || !IsNameCharacter(*c)) return false;
    }
    return true;
}

// A NULL document gives a null node. Null pugixml nodes have no children and empty attributes, so
// callers chain look-ups without testing each step.
pugi::xml_node Root(const pugi::xml_document* document) {
    return document != nullptr ? document->child(kRootName) : pugi::xml_node();
}

// Names match exactly, including case, and the first of several equal names wins. A NULL or
// unknown name gives a null node, from which BuildList and BuildLegs produce nothing.
pugi::xml_node FindProcedure(const pugi::xml_document* document, const ProcedureKindNames& names, const char* name) {
    if (name == nullptr) return pugi::xml_node();
    for (pugi::xml_node node : Root(document).children(names.element)) {
        if (std::strcmp(node.attribute("Name").as_string(), name) == 0) return node;
    }
    return pugi::xml_node();
}

pugi::xml_node FindChildByAttribute(pugi::xml_node parent, const char* element, const char* attribute, const char* value) {
    if (value == nullptr) return pugi::xml_node();
    for (pugi::xml_node node : parent.children(element)) {
        if (std::strcmp(node.attribute(attribute).as_string(), value) == 0) return node;
    }
    return pugi::xml_node();
}

// The runways of a procedure: its Runways text, "All" when it has none.
std::string RunwaysText(pugi::xml_node procedure) {
    const char* text = procedure.child("Runways").text().as_string();
    return text[0] != '\0' ? std::string(text) : std::string(kAllRunways);
}

// Compares the runway with whole items of a comma-separated text, spaces trimmed: "16L, 34R" lists
// "34R" but not "34". A NULL runway matches just the text for all runways.
bool RunwayListed(const std::string& text, const char* runway) {
    if (text == kAllRunways) return true;
    if (runway == nullptr) return false;
    size_t start = 0;
    // start may equal the size when the text ends in a comma, which gives one last empty item.
    // After the last item start is size + 1, and that ends the loop.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        std::string item = text.substr(start, comma - start);
        while (!item.empty() && item.front() == ' ') item.erase(item.begin());
        while (!item.empty() && item.back() == ' ') item.pop_back();
        if (item == runway) return true;
        start = comma + 1;
    }
    return false;
}

// GPTR zeroes the memory, so prev and next start as NULL. The node is released with GlobalFree, as
// FreeList does.
ProcedureList* NewNode(const char* name) {
    auto* node = static_cast<ProcedureList*>(GlobalAlloc(GPTR, sizeof(ProcedureList)));
    if (node != nullptr) CopyBounded(node->name, sizeof(node->name), name);
    return node;
}

// A list of nodes named by attribute of every element of that name below parent
// (optionally only those whose runways serve the runway).
ProcedureList* BuildList(pugi::xml_node parent, const char* element, const char* attribute, bool filter,
                         const char* runway, int32_t* count) {
    ProcedureList* first = nullptr;
    ProcedureList* last = nullptr;
    int32_t n = 0;
    for (pugi::xml_node node : parent.children(element)) {
        const char* name = node.attribute(attribute).as_string();
        if (name[0] == '\0') continue;
        if (filter && !RunwayListed(RunwaysText(node), runway)) continue;
        ProcedureList* item = NewNode(name);
        // When memory runs out the list ends early, but the nodes made so far are returned and the
        // count agrees with them.
        if (item == nullptr) break;
        // Both links are needed: FreeList walks forward by next and frees backward by prev.
        item->prev = last;
        if (last != nullptr) last->next = item;
        else first = item;
        last = item;
        ++n;
    }
    if (count != nullptr) *count = n;
    return first;
}

// A new leg is all zeros, and zero could be a real altitude, speed or temperature, so the markers
// for "no value" are written explicitly.
void SetDefaultWinds(RouteLeg* leg) {
    for (LegWindSlot& slot : leg->winds) {
        slot.altitudeFt = kNoWindAltitude;
        slot.speedKt = kNoWindSpeed;
        slot.reserved_0x0c = kWindReservedValue;
        slot.isPropagated = 1;
    }
    leg->oat = kNoTemperature;
    leg->oatAltitude = kNoTemperature;
}

// Missing or unknown text means a plain AT constraint. That includes the "AT" that
// AltitudeTypeText writes, so the four types survive a save and a reload.
int16_t AltitudeTypeOf(const char* text) {
    if (std::strcmp(text, "A") == 0) return ALTITUDE_AT_OR_ABOVE;
    if (std::strcmp(text, "B") == 0) return ALTITUDE_AT_OR_BELOW;
    if (std::strcmp(text, "W") == 0) return ALTITUDE_WINDOW;
    return ALTITUDE_AT;
}

const char* AltitudeTypeText(int16_t type) {
    switch (type) {
        case ALTITUDE_AT_OR_ABOVE: return "A";
        case ALTITUDE_AT_OR_BELOW: return "B";
        case ALTITUDE_WINDOW: return "W";
        default: return "AT";
    }
}

// The path type of a stored leg: 0 to 7, anything else a plain waypoint.
constexpr int32_t kMaxPathType = 7;
// The turn bits share pathFlags with the fly-over bit 1. MakeLeg sets them and WriteLegs turns
// them back into "L" or "R".
constexpr int32_t kTurnLeft = 0x10000;
constexpr int32_t kTurnRight = 0x20000;

// Converts one Leg element into a zeroed, unlinked leg; BuildLegs sets its index and links.
// Returns NULL when the allocation fails. A NULL groupName leaves the group name empty.
RouteLeg* MakeLeg(pugi::xml_node node, int32_t kind, const char* groupName, bool approach) {
    auto* leg = static_cast<RouteLeg*>(GlobalAlloc(GPTR, sizeof(RouteLeg)));
    if (leg == nullptr) return nullptr;
    CopyBounded(leg->ident, sizeof(leg->ident), node.attribute("Ident").as_string());
    leg->latitude = node.attribute("Lat").as_double();
    leg->longitude = node.attribute("Lon").as_double();
    // The finite test is needed because a NaN compares false with 90.0 and would pass the range
    // test. Each coordinate is judged by itself: a latitude of 91 becomes 0 while a good longitude
    // stays.
    if (!std::isfinite(leg->latitude) || std::fabs(leg->latitude) > 90.0) leg->latitude = 0.0;
    if (!std::isfinite(leg->longitude) || std::fabs(leg->longitude) > 180.0) leg->longitude = 0.0;
    leg->frequency = node.attribute("Freq").as_float();
    // A Runway mark counts just for the legs of an approach proper. In SIDs, STARs and transitions
    // the leg keeps the kind passed in.
    leg->kind = approach && node.attribute("Runway").as_int() == 1 ? LEG_RUNWAY : kind;
    leg->altitudeState = kNoConstraint;
    leg->speedState = kNoConstraint;
    leg->altitudeType = ALTITUDE_AT;
    // The presence of the attribute decides, not its value: Alt="0" is a set constraint at 0,
    // while a leg without Alt stays unconstrained.
    if (node.attribute("Alt")) {
        leg->altitude = node.attribute("Alt").as_int();
        leg->altitude2 = node.attribute("Alt2").as_int();
        leg->altitudeType = AltitudeTypeOf(node.attribute("AltType").as_string());
        leg->altitudeState = kConstraintSet;
    }
    if (node.attribute("Speed")) {
        leg->speed = node.attribute("Speed").as_float();
        leg->speedState = kConstraintSet;
    }
    const int32_t path = node.attribute("Path").as_int();
    leg->pathType = path >= 0 && path <= kMaxPathType ? path : 0;
    // The remainder keeps the sign of the course, so negative results are shifted into 0 to 359:
    // -90 becomes 270, and 725 becomes 5.
    leg->fixedCourse = node.attribute("Course").as_int() % 360;
    if (leg->fixedCourse < 0) leg->fixedCourse += 360;
    leg->pathValue = node.attribute("Value").as_float();
    leg->hasFixedCourse = node.attribute("Heading").as_int() == 1 ? 1 : 0;
    if (node.attribute("FlyOver").as_int() == 1) leg->pathFlags |= 1;
    const char* turn = node.attribute("Turn").as_string();
    if (turn[0] == 'L') leg->pathFlags |= kTurnLeft;
    else if (turn[0] == 'R') leg->pathFlags |= kTurnRight;
    // A leg with a path type starts its path at its own position; a plain waypoint leaves the
    // start at zero.
    if (leg->pathType != 0) {
        leg->pathStartLatitude = leg->latitude;
        leg->pathStartLongitude = leg->longitude;
    }
    if (node.attribute("Hold").as_int() == 1) {
        leg->hasHold = 1;
        leg->holdData.inboundCourse = node.attribute("HoldInbound").as_int() % 360;
        if (leg->holdData.inboundCourse < 0) leg->holdData.inboundCourse += 360;
        // Anything that does not begin with 'L', a missing attribute included, gives a right turn.
        leg->holdData.turnDirection = node.attribute("HoldTurn").as_string()[0] == 'L' ? 1 : 0;
        leg->holdData.legTimeMin = node.attribute("HoldTime").as_float();
        leg->holdData.legLengthNm = node.attribute("HoldDistance").as_float();
        // A hold needs a leg time or a leg length. With neither it gets one minute; with a
        // HoldDistance of 5 alone the time stays 0.
        if (leg->holdData.legTimeMin <= 0.0f && leg->holdData.legLengthNm <= 0.0f) leg->holdData.legTimeMin = 1.0f;
        leg->holdData.efcTime = kNoEfcTime;
    }
    if (groupName != nullptr) CopyBounded(leg->groupName, sizeof(leg->groupName), groupName);
    // Zero is a real coordinate, so an unused offset position needs its own marker.
    leg->offsetLatitude = kNoPosition;
    leg->offsetLongitude = kNoPosition;
    SetDefaultWinds(leg);
    return leg;
}

// The Leg children of parent into the zeroed route, numbered 1..n; at most 200.
void BuildLegs(pugi::xml_node parent, FmcRoute* route, int32_t kind, const char* prefix, const char* transition,
               bool approach) {
    // AnswerFileInfo has already emptied the route, so a procedure or transition that is not found
    // leaves a route without legs.
    if (route == nullptr || !parent) return;
    char groupName[sizeof(RouteLeg::groupName)] = {};
    // transition cannot be NULL here: FindChildByAttribute gives a null node for a NULL name, and
    // the check above has then returned. The format keeps at most 11 characters of the name.
    if (prefix != nullptr) std::snprintf(groupName, sizeof(groupName), "%s%.11s", prefix, transition);
    RouteLeg* last = nullptr;
    int16_t n = 0;
    for (pugi::xml_node node : parent.children("Leg")) {
        if (n >= kMaxRouteLegs) break;
        RouteLeg* leg = MakeLeg(node, kind, prefix != nullptr ? groupName : nullptr, approach);
        if (leg == nullptr) break;
        // The first leg gets index 1, so after the loop n is both the last index and the leg
        // count, also when an allocation failed midway.
        leg->index = ++n;
        leg->prev = last;
        if (last != nullptr) last->next = leg;
        else route->legs = leg;
        last = leg;
    }
    route->legCount = n;
}

// Appends the route's legs as Leg elements that MakeLeg can read back. route->legs may point into
// the middle of the list, so the walk first goes back to the head.
void WriteLegs(pugi::xml_node parent, const FmcRoute* route) {
    const RouteLeg* leg = route->legs;
    while (leg != nullptr && leg->prev != nullptr) leg = leg->prev;
    int n = 0;
    // The limit counts nodes visited, discontinuities included: in a full walk of 200 nodes with 3
    // discontinuities, 197 Leg elements are written.
    for (; leg != nullptr && n < kMaxRouteLegs; leg = leg->next, ++n) {
        if (leg->isDiscontinuity != 0) continue;
        pugi::xml_node node = parent.append_child("Leg");
        char ident[sizeof(leg->ident)];
        // The copy guarantees a terminator even when the leg's own ident fills its field to the
        // last byte.
        CopyBounded(ident, sizeof(ident), leg->ident);
        node.append_attribute("Ident") = ident;
        char number[32];
        // Six decimals of a degree are about 0.1 metre of latitude.
        std::snprintf(number, sizeof(number), "%.6f", leg->latitude);
        node.append_attribute("Lat") = number;
        std::snprintf(number, sizeof(number), "%.6f", leg->longitude);
        node.append_attribute("Lon") = number;
        // A frequency of zero, or of kFixFrequency and above, is left out and reads back as 0.
        if (leg->frequency > 0.0f && leg->frequency < kFixFrequency) {
            std::snprintf(number, sizeof(number), "%.2f", static_cast<double>(leg->frequency));
            node.append_attribute("Freq") = number;
        }
        if (leg->altitudeState == kConstraintSet) {
            node.append_attribute("Alt") = leg->altitude;
            if (leg->altitudeType == ALTITUDE_WINDOW) node.append_attribute("Alt2") = leg->altitude2;
            node.append_attribute("AltType") = AltitudeTypeText(leg->altitudeType);
        }
        if (leg->speedState == kConstraintSet) node.append_attribute("Speed") = static_cast<double>(leg->speed);
        // Type 0 writes none of these attributes, and MakeLeg reads their absence as zero, so a
        // plain waypoint stays plain.
        if (leg->pathType > 0 && leg->pathType <= kMaxPathType) {
            node.append_attribute("Path") = leg->pathType;
            node.append_attribute("Course") = leg->fixedCourse;
            node.append_attribute("Value") = static_cast<double>(leg->pathValue);
            if (leg->hasFixedCourse != 0) node.append_attribute("Heading") = 1;
        }
        if ((leg->pathFlags & 1) != 0) node.append_attribute("FlyOver") = 1;
        if ((leg->pathFlags & kTurnLeft) != 0) node.append_attribute("Turn") = "L";
        else if ((leg->pathFlags & kTurnRight) != 0) node.append_attribute("Turn") = "R";
        if (leg->kind == LEG_RUNWAY) node.append_attribute("Runway") = 1;
        if (leg->hasHold != 0) {
            node.append_attribute("Hold") = 1;
            node.append_attribute("HoldInbound") = leg->holdData.inboundCourse;
            node.append_attribute("HoldTurn") = leg->holdData.turnDirection != 0 ? "L" : "R";
            // One measure is stored. A hold with both a length and a time keeps the length, and
            // its time reads back as 0.
            if (leg->holdData.legLengthNm > 0.0f) {
                node.append_attribute("HoldDistance") = static_cast<double>(leg->holdData.legLengthNm);
            } else {
                node.append_attribute("HoldTime") = static_cast<double>(leg->holdData.legTimeMin);
            }
        }
    }
}

// Searches both ways from route->legs, since that may be any node of the list. StoreProcedure asks
// this before it removes anything, so an empty route or one of discontinuities alone cannot wipe a
// stored procedure.
bool RouteHasStorableLegs(const FmcRoute* route) {
    for (const RouteLeg* leg = route->legs; leg != nullptr; leg = leg->next) {
        if (leg->isDiscontinuity == 0) return true;
    }
    for (const RouteLeg* leg = route->legs; leg != nullptr; leg = leg->prev) {
        if (leg->isDiscontinuity == 0) return true;
    }
    return false;
}

// The procedure element of that kind and name: the one there, else a new one.
pugi::xml_node ProcedureForStore(pugi::xml_node root, const ProcedureKindNames& names, const char* name) {
    // Reusing the element keeps its other children, so saving a SID's legs again leaves its
    // transitions in place. Storing a transition of an unknown procedure creates that procedure
    // without legs of its own.
    for (pugi::xml_node node : root.children(names.element)) {
        if (std::strcmp(node.attribute("Name").as_string(), name) == 0) return node;
    }
    pugi::xml_node node = root.append_child(names.element);
    node.append_attribute("Name") = name;
    return node;
}

// Looks up the first match afresh after each removal, because an iterator would stand on a removed
// node.
void RemoveChildren(pugi::xml_node parent, const char* element) {
    while (pugi::xml_node child = parent.child(element)) parent.remove_child(child);
}

// Removes duplicates too, so the element appended afterwards is the single one with that value.
void RemoveChildByAttribute(pugi::xml_node parent, const char* element, const char* attribute, const char* value) {
    while (pugi::xml_node child = FindChildByAttribute(parent, element, attribute, value)) parent.remove_child(child);
}

// pugixml delivers its output in pieces, so each call appends.
struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

// Requires well-formed XML with the manifest's root element; nothing inside that element is
// examined.
bool IsProceduresDatabase(const char* bytes, size_t size) {
    if (bytes == nullptr) return false;
    pugi::xml_document document;
    if (!document.load_buffer(bytes, size)) return false;
    return static_cast<bool>(document.child(kManifestRootName));
}

// Accepts one to four letters or digits in either case: "KSEA" passes, "KSEA1" does not. Since the
// ident becomes part of a file path, this also keeps out dots and separators.
bool IsAirportFileName(const char* ident) {
    if (ident == nullptr || ident[0] == '\0') return false;
    int n = 0;
    for (const char* c = ident; *c != '\0'; ++c, ++n) {
        if (n >= kAirportChars || !std::isalnum(static_cast<unsigned char>(*c))) return false;
    }
    return true;
}

bool LoadAirportDocument(const char* bytes, size_t size, pugi::xml_document* document) {
    if (bytes == nullptr || document == nullptr) return false;
    // load_buffer parses its own copy, so the document does not depend on bytes afterwards. The
    // reset on failure leaves no half-parsed tree for the caller.
    if (!document->load_buffer(bytes, size) || !document->child(kRootName)) {
        document->reset();
        return false;
    }
    return true;
}

// Empties the outputs, then fills those that the query kind names; an output pointer may be NULL.
// Lists and legs are new allocations that pass to the caller, and FreeList releases a list.
void AnswerFileInfo(const pugi::xml_document* document, void** sids, void** stars, void** approaches, FmcRoute* legs,
                    int32_t* sidCount, int32_t* starCount, int32_t* approachCount, const char* procedure,
                    const char* transition, char* text, int32_t filterByRunway, const char* runway, int32_t kind) {
    if (sids != nullptr) *sids = nullptr;
    if (stars != nullptr) *stars = nullptr;
    if (approaches != nullptr) *approaches = nullptr;
    if (sidCount != nullptr) *sidCount = 0;
    if (starCount != nullptr) *starCount = 0;
    if (approachCount != nullptr) *approachCount = 0;
    if (text != nullptr) text[0] = '\0';
    // The old leg pointer is overwritten without being freed, so a caller that reuses a route must
    // release its legs first.
    if (legs != nullptr) {
        legs->legs = nullptr;
        legs->legCount = 0;
    }
    pugi::xml_node root = Root(document);
    if (!root) return;
    // Just the value 1 switches the filter on; other nonzero values list everything.
    const bool filter = filterByRunway == 1;
    switch (kind) {
        case QUERY_SID_LIST:
            if (sids != nullptr) *sids = BuildList(root, kSid.element, "Name", filter, runway, sidCount);
            break;
        case QUERY_STAR_LIST:
            if (stars != nullptr) *stars = BuildList(root, kStar.element, "Name", filter, runway, starCount);
            break;
        // Approaches are listed whatever the filter says, which fits StoreProcedure writing no
        // Runways element for them.
        case QUERY_APPROACH_LIST:
            if (approaches != nullptr) {
                *approaches = BuildList(root, kApproach.element, "Name", false, nullptr, approachCount);
            }
            break;
        // Transitions come back through the same list and count outputs as the SIDs themselves; an
        // unknown procedure gives an empty list.
        case QUERY_SID_TRANSITIONS:
            if (sids != nullptr) {
                *sids = BuildList(FindProcedure(document, kSid, procedure), "Transition", "Name", false, nullptr, sidCount);
            }
            break;
        case QUERY_STAR_TRANSITIONS:
            if (stars != nullptr) {
                *stars = BuildList(FindProcedure(document, kStar, procedure), "Transition", "Name", false, nullptr,
                                   starCount);
            }
            break;
        case QUERY_APPROACH_TRANSITIONS:
            if (approaches != nullptr) {
                *approaches = BuildList(FindProcedure(document, kApproach, procedure), "Transition", "Name", false,
                                        nullptr, approachCount);
            }
            break;
        case QUERY_SID_LEGS: BuildLegs(FindProcedure(document, kSid, procedure), legs, LEG_SID, nullptr, nullptr, false); break;
        case QUERY_STAR_LEGS:
            BuildLegs(FindProcedure(document, kStar, procedure), legs, LEG_STAR, nullptr, nullptr, false);
            break;
        case QUERY_APPROACH_LEGS:
            BuildLegs(FindProcedure(document, kApproach, procedure), legs, LEG_APPROACH, nullptr, nullptr, true);
            break;
        case QUERY_SID_TRANSITION_LEGS:
        case QUERY_STAR_TRANSITION_LEGS:
        case QUERY_APPROACH_TRANSITION_LEGS: {
            const ProcedureKindNames& names = kind == QUERY_SID_TRANSITION_LEGS    ? kSid
                                              : kind == QUERY_STAR_TRANSITION_LEGS ? kStar
                                                                                   : kApproach;
            pugi::xml_node node =
                FindChildByAttribute(FindProcedure(document, names, procedure), "Transition", "Name", transition);
            BuildLegs(node, legs, names.legKind, names.transitionPrefix, transition, false);
            break;
        }
        // For these two queries the transition argument carries a runway, matched against the
        // Runway attribute.
        case QUERY_SID_RUNWAY_TRANSITION_LEGS:
        case QUERY_STAR_RUNWAY_TRANSITION_LEGS: {
            const ProcedureKindNames& names = kind == QUERY_SID_RUNWAY_TRANSITION_LEGS ? kSid : kStar;
            pugi::xml_node node =
                FindChildByAttribute(FindProcedure(document, names, procedure), "RunwayTransition", "Runway", transition);
            BuildLegs(node, legs, names.runwayTransitionKind, nullptr, nullptr, false);
            break;
        }
        case QUERY_SID_RUNWAYS:
        case QUERY_STAR_RUNWAYS: {
            pugi::xml_node node = FindProcedure(document, kind == QUERY_SID_RUNWAYS ? kSid : kStar, procedure);
            // A known procedure without a runway list answers the all-runways text, while an
            // unknown one leaves the text empty. The buffer must hold kRunwayTextBytes, because
            // CopyBounded clears that much.
            if (node && text != nullptr) CopyBounded(text, kRunwayTextBytes, RunwaysText(node).c_str());
            break;
        }
        default: break;
    }
}

// Changes the document in memory; writing the file is left to the caller. After a false the
// document may already have gained an empty root, so it should be dropped rather than saved.
bool StoreProcedure(pugi::xml_document* document, const char* airport, int32_t code, const char* name,
                    const char* second, const char* runways, const FmcRoute* route) {
    if (document == nullptr || route == nullptr || !IsAirportFileName(airport)) return false;
    if (!IsStorableName(name, kListNameChars) || !RouteHasStorableLegs(route)) return false;
    pugi::xml_node root = document->child(kRootName);
    // An airport without a file arrives as an empty document and gets its declaration and root
    // here.
    if (!root) {
        document->reset();
        pugi::xml_node declaration = document->append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "UTF-8";
        root = document->append_child(kRootName);
        root.append_attribute("ICAO") = airport;
    }
    switch (code) {
        case WRITE_SID:
        case WRITE_STAR:
        case WRITE_APPROACH: {
            const ProcedureKindNames& names = code == WRITE_SID ? kSid : code == WRITE_STAR ? kStar : kApproach;
            pugi::xml_node procedure = ProcedureForStore(root, names, name);
            RemoveChildren(procedure, "Runways");
            // Just the procedure's own legs go; legs inside its transitions are deeper in the tree
            // and stay.
            RemoveChildren(procedure, "Leg");
            if (code != WRITE_APPROACH) {
                const bool listed = runways != nullptr && runways[0] != '\0';
                // NULL or empty runways are stored as the all-runways text, which RunwayListed
                // accepts for any runway.
                procedure.prepend_child("Runways").text() = listed ? runways : kAllRunways;
            }
            WriteLegs(procedure, route);
            return true;
        }
        case WRITE_SID_TRANSITION:
        case WRITE_STAR_TRANSITION:
        case WRITE_APPROACH_TRANSITION: {
            // Tested before ProcedureForStore, so that a refused transition name does not leave a
            // new empty procedure behind.
            if (!IsStorableName(second, kListNameChars)) return false;
            const ProcedureKindNames& names = code == WRITE_SID_TRANSITION    ? kSid
                                              : code == WRITE_STAR_TRANSITION ? kStar
                                                                              : kApproach;
            pugi::xml_node procedure = ProcedureForStore(root, names, name);
            // The old transition is removed and the new one appended, so a transition saved again
            // moves to the end of the list.
            RemoveChildByAttribute(procedure, "Transition", "Name", second);
            pugi::xml_node transition = procedure.append_child("Transition");
            transition.append_attribute("Name") = second;
            WriteLegs(transition, route);
            return true;
        }
        case WRITE_RUNWAY_SID_LEGS:
        case WRITE_RUNWAY_STAR_LEGS: {
            // Here second is a runway, hence the shorter limit.
            if (!IsStorableName(second, kRunwayChars)) return false;
            pugi::xml_node procedure = ProcedureForStore(root, code == WRITE_RUNWAY_SID_LEGS ? kSid : kStar, name);
            RemoveChildByAttribute(procedure, "RunwayTransition", "Runway", second);
            pugi::xml_node transition = procedure.append_child("RunwayTransition");
            transition.append_attribute("Runway") = second;
            WriteLegs(transition, route);
            return true;
        }
        default: return false;
    }
}

namespace {

// One airport file as last read. The bytes are kept beside the parsed tree so that a reread with
// the same content needs no new parse. A malformed file is kept too, with loaded false, and is not
// parsed again until it changes.
struct CachedDocument {
    struct stat info;
    time_t checkedAt;
    std::string bytes;
    pugi::xml_document document;
    bool loaded;
};
// Airports a flight asks about: the origin, the destination, an alternate or two.
constexpr size_t kCachedFiles = 8;
// Coarser than any file system's time stamps.
constexpr time_t kRacySeconds = 2;
// By resolved path, so that a change of the current folder names another file.
std::map<std::string, std::unique_ptr<CachedDocument>> documentCache;
// Counts successful reads, also those that found the same bytes; clearing the cache does not reset
// it.
int32_t fileReadings = 0;

// The inode shows a file swapped for another, and the change time shows a rewrite whose
// modification time was set back.
bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Written so shortly before it was read that a further write may have kept its
// modification time (a coarse clock): its bytes are compared at each question.
bool Racy(const CachedDocument& kept) { return kept.checkedAt - kept.info.st_mtim.tv_sec < kRacySeconds; }

const pugi::xml_document* DocumentOf(const CachedDocument& kept) { return kept.loaded ? &kept.document : nullptr; }

}  // namespace

// Returns the parsed file, or NULL when it is missing, too large, unreadable or malformed. The
// file's status is checked at each call, its bytes are read when that is not conclusive, and it is
// parsed again when the bytes differ.
const pugi::xml_document* AirportDocument(const std::string& path) {
    const std::string file = win32host::ResolvePath(path);
    // Taken before the look-up, so that a write during the read counts as recent.
    const time_t now = std::time(nullptr);
    struct stat info;
    // Dropping the entry makes a deleted or oversized file stop answering at once.
    if (stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > static_cast<off_t>(kMaxFileBytes)) {
        documentCache.erase(file);
        return nullptr;
    }
    auto found = documentCache.find(file);
    // A file modified at second 100 and checked at 101 is still racy, as 1 is below 2, and is read
    // again. Checked at 102 it is not, and the kept document answers without a read.
    if (found != documentCache.end() && SameFile(found->second->info, info) && !Racy(*found->second)) {
        return DocumentOf(*found->second);
    }
    std::string bytes;
    if (!win32file::ReadWholeFile(file.c_str(), kMaxFileBytes, &bytes)) {
        documentCache.erase(file);
        return nullptr;
    }
    ++fileReadings;
    // Same content: the tree and the pointers handed out stay valid. Refreshing info and checkedAt
    // lets later questions skip the read once the write is old enough.
    if (found != documentCache.end() && found->second->bytes == bytes) {
        found->second->info = info;
        found->second->checkedAt = now;
        return DocumentOf(*found->second);
    }
    // A ninth file empties the whole cache, which also ends documents returned earlier, so a
    // caller should finish with one before asking for another airport.
    if (found == documentCache.end() && documentCache.size() >= kCachedFiles) documentCache.clear();
    auto& entry = documentCache[file];
    entry = std::make_unique<CachedDocument>();
    entry->info = info;
    entry->checkedAt = now;
    entry->bytes = std::move(bytes);
    // Parses from the entry's bytes, because the local string has just been moved from.
    entry->loaded = LoadAirportDocument(entry->bytes.data(), entry->bytes.size(), &entry->document);
    return DocumentOf(*entry);
}

// Resolves the path as AirportDocument does, so both use the same key; a file that is not cached
// is no error.
void ForgetAirportDocument(const std::string& path) { documentCache.erase(win32host::ResolvePath(path)); }

int32_t AirportFileReadings() { return fileReadings; }

void ClearAirportDocumentCache() { documentCache.clear(); }

std::string DocumentText(const pugi::xml_document& document) {
    StringWriter writer;
    document.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    return writer.text;
}

// Accepts any node of the list: given B of A-B-C it walks to C, then frees C, B and A. prev is
// read before the node is freed, and NULL does nothing.
void FreeList(ProcedureList* anyNode) {
    ProcedureList* node = anyNode;
    while (node != nullptr && node->next != nullptr) node = node->next;
    while (node != nullptr) {
        ProcedureList* prev = node->prev;
        GlobalFree(node);
        node = prev;
    }
}

}  // namespace orvex
