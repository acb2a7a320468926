// The procedures database's airport files: every question the FMC can ask of
// any file, each answer checked against the FMC's fields and limits, and a save
// into the file that must read back.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_harness.h"
#include "procedures/procedure_database.h"
#include "win32/win32.h"

namespace {

// Only for chains whose legs came from the Win32 global heap; next is read before its leg is
// freed.
void FreeLegs(FmcRoute* route) {
    for (RouteLeg* leg = route->legs; leg != nullptr;) {
        RouteLeg* next = leg->next;
        GlobalFree(leg);
        leg = next;
    }
    route->legs = nullptr;
    route->legCount = 0;
}

// Asks one question and frees the answer. Lists, counts and legs start empty, so a kind that
// leaves one of them alone still passes with zero.
void Check(const pugi::xml_document& document, int32_t kind, const char* procedure, const char* transition) {
    void* lists[3] = {};
    int32_t counts[3] = {};
    FmcRoute legs{};
    char text[kRunwayTextBytes];
    orvex::AnswerFileInfo(&document, &lists[0], &lists[1], &lists[2], &legs, &counts[0], &counts[1], &counts[2],
                          procedure, transition, text, 1, "16L", kind);
    FUZZ_CHECK(!(strnlen(text, sizeof(text)) == sizeof(text)));
    for (int i = 0; i < 3; ++i) {
        int32_t n = 0;
        for (auto* node = static_cast<ProcedureList*>(lists[i]); node != nullptr; node = node->next, ++n) {
            FUZZ_CHECK(!(strnlen(node->name, sizeof(node->name)) == sizeof(node->name)));
        }
        FUZZ_CHECK(!(n != counts[i]));
        orvex::FreeList(static_cast<ProcedureList*>(lists[i]));
    }
    // Leg indexes start at 1 and have no gaps: three legs must carry 1, 2, 3 with legCount 3.
    int32_t n = 0;
    for (const RouteLeg* leg = legs.legs; leg != nullptr; leg = leg->next) {
        ++n;
        FUZZ_CHECK(!(leg->index != n || strnlen(leg->ident, sizeof(leg->ident)) == sizeof(leg->ident)));
        FUZZ_CHECK(!(strnlen(leg->groupName, sizeof(leg->groupName)) == sizeof(leg->groupName)));
    }
    FUZZ_CHECK(!(n != legs.legCount || n > kMaxRouteLegs));
    FreeLegs(&legs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    if (!orvex::LoadAirportDocument(reinterpret_cast<const char*>(data), size, &document)) return 0;
    const int32_t kinds[] = {2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 25, 26};
    int asked = 0;
    for (pugi::xml_node procedure : document.child("Procedures").children()) {
        const char* name = procedure.attribute("Name").as_string();
        for (pugi::xml_node part : procedure.children()) {
            // A part with neither attribute gives an empty string, which stays distinct from the
            // null passed for the whole procedure below.
            const char* transition = part.attribute("Name") ? part.attribute("Name").as_string()
                                                             : part.attribute("Runway").as_string();
            for (int32_t kind : kinds) Check(document, kind, name, transition);
            // The count runs across procedures and stops after the 21st part, at most 21 x 16 =
            // 336 questions. The procedure then still gets its 16 questions without a transition
            // before the outer loop ends.
            if (++asked > 20) break;
        }
        for (int32_t kind : kinds) Check(document, kind, name, nullptr);
        if (asked > 20) break;
    }
    // A save into the file keeps it a file that reads.
    RouteLeg leg{};
    std::strcpy(leg.ident, "FUZZ");
    FmcRoute route{};
    // The route borrows a leg on the stack, so it must never reach FreeLegs.
    route.legs = &leg;
    route.legCount = 1;
    // The save comes last because it changes the document, and the questions above are meant for
    // the input as loaded. A refused save is accepted.
    if (orvex::StoreProcedure(&document, "KXYZ", WRITE_STAR, "FUZZ1", nullptr, "All", &route)) {
        const std::string text = orvex::DocumentText(document);
        pugi::xml_document reread;
        // Parsing the written text into a fresh document tests the output itself, though only that
        // it loads, not that the leg came back.
        FUZZ_CHECK(!(!orvex::LoadAirportDocument(text.data(), text.size(), &reread)));
    }
    return 0;
}
