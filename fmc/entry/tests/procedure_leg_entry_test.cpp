// The typed procedure legs: their forms and the legs they make.
#include <gtest/gtest.h>

#include <cstring>

#include "fmc/entry/procedure_leg_entry.h"
#include "fmc/route/route_legs.h"
#include "fmc/route/tests/route_builder.h"

namespace {

using routetest::Idents;
using Strings = std::vector<std::string>;
using ProcedureLegEntry = routetest::RouteTest;

// The classifier returns a code for the form, or 0 if any part of the text is wrong. A course of
// 360 fails, FL95 lacks its third digit, and a letter in front of the point spoils an otherwise
// good entry.
TEST_F(ProcedureLegEntry, EachFormIsCheckedWhole) {
    struct Case {
        const char* text;
        int32_t code;
    };
    const Case cases[] = {
        {".VEC/090/L/H", 205},   {".VEC/090/L/X", 0},    {".VEC/360/L/H", 0},     {".DMI/12.0/090/R/T", 201},
        {".DMI/0/090/R/T", 0},   {".DMI/99/090/R/T", 0}, {".VRI/090/270/R/H", 202}, {".INT/090/270/R/H", 203},
        {".CHA/FL120/270/A/H", 204}, {".CHA/5000/270/A/H", 204}, {".CHA/FL95/270/A/H", 0},
        {".DAR/090/180", 207},   {".WPT/L/O", 401},      {"X.VEC/090/L/H", 0},    {"SEA", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ClassifyProcedureLegEntry(c.text), c.code) << c.text;
    int32_t feet = 0;
    EXPECT_EQ(ParseProcedureAltitude("FL120", &feet), 1);
    EXPECT_EQ(feet, 12000);
}

TEST_F(ProcedureLegEntry, TheLegsTheyMake) {
    routetest::AppendLegs(&a, {"ABC", "ALPHA", "C"});
    // The distance form rewrites the leg it is given, so ABC becomes ABC/12 and the count stays
    // the same.
    BuildProcedureLegEntry(&a, FindLeg(a.legs, 1), ".DMI/12.0/090/R/T", 1, 0, nullptr);
    const RouteLeg* dmi = FindLeg(a.legs, 1);
    EXPECT_STREQ(dmi->ident, "ABC/12");
    EXPECT_EQ(dmi->kind, LEG_SID);
    EXPECT_EQ(dmi->pathType, 1);
    EXPECT_EQ(dmi->pathValue, 12.0f);
    EXPECT_EQ(dmi->fixedCourse, 90);
    EXPECT_EQ(dmi->hasFixedCourse, 0) << "T is a track";
    // Bit 0 is fly-over and 0x20000 a right turn; the 0x10001 further down is a left turn with
    // fly-over.
    EXPECT_EQ(dmi->pathFlags, 0x20001) << "fly-over, right turn";
    EXPECT_EQ(dmi->pathStartLatitude, dmi->latitude);
    // A five-letter fix and its distance make eight characters: cut to the ident's seven.
    BuildProcedureLegEntry(&a, FindLeg(a.legs, 2), ".DMI/12.0/090/L/H", 1, 0, nullptr);
    EXPECT_STREQ(FindLeg(a.legs, 2)->ident, "ALPHA/1");
    // The climb is inserted in front of the leg it is given: C moves from 3 to 4. Its ident is the
    // altitude in brackets.
    BuildProcedureLegEntry(&a, FindLeg(a.legs, 3), ".CHA/FL120/270/A/H", 4, 0, nullptr);
    EXPECT_EQ(Idents(&a), (Strings{"ABC/12", "ALPHA/1", "(12000)", "C"}));
    const RouteLeg* climb = FindLeg(a.legs, 3);
    EXPECT_EQ(climb->altitude, 12000);
    EXPECT_EQ(climb->altitudeType, ALTITUDE_AT_OR_ABOVE);
    EXPECT_EQ(climb->hasFixedCourse, 1);
    // This form changes the flags of the leg passed in and adds none, so a leg number of 201 does
    // no harm.
    BuildProcedureLegEntry(&a, FindLeg(a.legs, 4), ".WPT/L/O", 201, 0, nullptr);
    EXPECT_STREQ(FindLeg(a.legs, 4)->ident, "C");
    EXPECT_EQ(FindLeg(a.legs, 4)->pathFlags, 0x10001);
    // With no leg to stand in front of, the new one goes to the end of the route.
    BuildProcedureLegEntry(&a, nullptr, ".VEC/090/L/H", 5, 1, nullptr);
    EXPECT_STREQ(LastLeg(&a)->ident, "VECTORS");
}

TEST_F(ProcedureLegEntry, ModuleLegsGetTheirNames) {
    routetest::AppendLegs(&a, {"ALPHA", "BRAVO", "CHARL"});
    RouteLeg* first = FindLeg(a.legs, 1);
    first->pathType = 1;
    first->pathValue = 12.0f;
    RouteLeg* second = FindLeg(a.legs, 2);
    second->pathType = 2;
    second->pathValue = 90.0f;
    RouteLeg* third = FindLeg(a.legs, 3);
    third->pathType = 6;
    third->pathValue = 10.0f;
    third->fixedCourse = 0;
    // Read before the call, because naming a leg of path type 6 also moves it.
    const double latitude = third->latitude;
    ProcedureLegName(a.legs);
    // Idents stop at seven characters: ALPHA/12 loses its last digit, while CHARL10 just fits.
    EXPECT_EQ(Idents(&a), (Strings{"ALPHA/1", "BRAVO09", "CHARL10"}));
    // The leg is now an ordinary fix; where it came from is kept as the reference ident and
    // distance.
    EXPECT_EQ(third->pathType, 0);
    EXPECT_STREQ(third->refIdent, "CHARL");
    EXPECT_EQ(third->refDistance, 10.0f);
    // The course is 0, due north, so 10 nm adds about 0.17 degrees of latitude.
    EXPECT_GT(third->latitude, latitude) << "10 nm out along the course";
    // An empty list must be accepted without a crash.
    ProcedureLegName(nullptr);
}

}  // namespace
