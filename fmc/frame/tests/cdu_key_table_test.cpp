// Every key of the CDU on every page, from one plain state (on the ground, no
// route, an empty scratchpad, no message, first pages): the page each key
// leaves for, or that it stays. The twelve line-select keys follow the page's
// dispatch; the function keys go to their own pages whatever page is shown.
#include "fmc/frame/line_select_keys.h"
#include "fmc/frame/tests/fmc_test_bed.h"

namespace fmc_test {
namespace {

constexpr int32_t S = -1;   // the page stays

// The pages of the CDU (page id 4 is none).
constexpr int32_t kPages[] = {
    PAGE_INIT_REF_INDEX, PAGE_IDENT, PAGE_POS_INIT, PAGE_PERF_INIT, PAGE_TAKEOFF_REF, PAGE_APPROACH_REF,
    PAGE_MENU, PAGE_RTE, PAGE_LEGS, PAGE_SELECT_WAYPOINT, PAGE_RTE_DATA, PAGE_DEP_ARR_INDEX,
    PAGE_DEPARTURES, PAGE_ARRIVALS, PAGE_SAVE_ROUTE, PAGE_RTE_VIA_TO, PAGE_NAV_RADIO, PAGE_VNAV,
    PAGE_PROGRESS, PAGE_POS_REPORT, PAGE_HOLD, PAGE_FIX_INFO, PAGE_WIND, PAGE_REF_NAV_DATA,
    PAGE_ALTN_LIST, PAGE_ALTN, PAGE_SAVE_TRANS, PAGE_CHOOSE_SID_RWYS, PAGE_CHOOSE_STAR_RWYS, PAGE_DELETE_PROCEDURE,
};

struct LineSelectRow {
    int32_t page;
    int32_t left[6];    // 1L..6L
    int32_t right[6];   // 1R..6R
};

// clang-format off
constexpr LineSelectRow kLineSelectKeys[] = {
    {PAGE_INIT_REF_INDEX,   {PAGE_IDENT, PAGE_POS_INIT, PAGE_PERF_INIT, PAGE_TAKEOFF_REF, PAGE_APPROACH_REF, S},
                            {PAGE_REF_NAV_DATA, S, S, S, S, S}},
    {PAGE_IDENT,            {S, S, S, S, S, PAGE_INIT_REF_INDEX}, {S, S, S, S, S, PAGE_POS_INIT}},
    {PAGE_POS_INIT,         {S, S, S, S, S, PAGE_INIT_REF_INDEX}, {S, S, S, S, S, PAGE_RTE}},
    {PAGE_PERF_INIT,        {S, S, S, S, S, PAGE_INIT_REF_INDEX}, {S, S, S, S, S, PAGE_TAKEOFF_REF}},
    // With no active route TAKEOFF REF's prompt is the RTE page.
    {PAGE_TAKEOFF_REF,      {S, S, S, S, S, PAGE_INIT_REF_INDEX}, {S, S, S, S, S, PAGE_RTE}},
    {PAGE_APPROACH_REF,     {S, S, S, S, S, PAGE_INIT_REF_INDEX}, {S, S, S, S, S, S}},
    {PAGE_MENU,             {PAGE_IDENT, S, S, S, S, S}, {S, S, S, S, PAGE_SAVE_ROUTE, PAGE_DELETE_PROCEDURE}},
    {PAGE_RTE,              {S, S, S, S, S, S}, {S, S, S, S, PAGE_ALTN_LIST, S}},
    {PAGE_LEGS,             {S, S, S, S, S, S}, {S, S, S, S, S, S}},
    {PAGE_SELECT_WAYPOINT,  {S, S, S, S, S, S}, {S, S, S, S, S, S}},
    {PAGE_RTE_DATA,         {S, S, S, S, S, S}, {S, S, S, S, S, PAGE_LEGS}},
    {PAGE_DEP_ARR_INDEX,    {S, S, S, S, S, S}, {S, S, S, S, S, S}},
    {PAGE_DEPARTURES,       {S, S, S, S, S, PAGE_DEP_ARR_INDEX}, {S, S, S, S, S, PAGE_RTE}},
    {PAGE_ARRIVALS,         {S, S, S, S, S, PAGE_DEP_ARR_INDEX}, {S, S, S, S, S, PAGE_RTE}},
    {PAGE_SAVE_ROUTE,       {S, S, S, S, S, S}, {S, S, S, S, S, PAGE_MENU}},
    {PAGE_RTE_VIA_TO,       {S, S, S, S, S, S}, {S, S, S, S, S, S}},
    {PAGE_NAV_RADIO,        {S, S, S, S, S, S}, {S, S, S, S, S, S}},
    {PAGE_VNAV,             {S, S, S, S, S, S}, {S, S, S, S, S, S}},
    {PAGE_PROGRESS,         {S, S, S, S, S, PAGE_POS_REPORT}, {S, S, S, S, S, PAGE_POS_INIT}},
    {PAGE_POS_REPORT,       {S, S, S, S, S, PAGE_PROGRESS}, {S, S, S, S, S, S}},
    // 6L NEXT HOLD: the LEGS page waits for a hold fix.
    {PAGE_HOLD,             {S, S, S, S, S, PAGE_LEGS}, {S, S, S, S, S, S}},
    {PAGE_FIX_INFO,         {S, S, S, S, S, S}, {S, S, S, S, S, S}},
    {PAGE_WIND,             {S, S, S, S, S, S}, {S, S, S, S, S, PAGE_RTE_DATA}},
    {PAGE_REF_NAV_DATA,     {S, S, S, S, S, PAGE_INIT_REF_INDEX}, {S, S, S, S, S, S}},
    // 1R to 4R show one alternate; 6R DIVERT NOW shows the one selected.
    {PAGE_ALTN_LIST,        {S, S, S, S, S, S}, {PAGE_ALTN, PAGE_ALTN, PAGE_ALTN, PAGE_ALTN, S, PAGE_ALTN}},
    {PAGE_ALTN,             {S, S, S, S, S, PAGE_ALTN_LIST}, {S, S, S, S, S, S}},
    {PAGE_SAVE_TRANS,       {S, S, S, S, S, S}, {S, S, S, S, S, S}},
    {PAGE_CHOOSE_SID_RWYS,  {S, S, S, S, S, S}, {S, S, S, S, S, S}},
    {PAGE_CHOOSE_STAR_RWYS, {S, S, S, S, S, S}, {S, S, S, S, S, S}},
    {PAGE_DELETE_PROCEDURE, {S, S, S, S, S, S}, {S, S, S, S, S, S}},
};
// clang-format on

struct FunctionKeyRow {
    int32_t code;
    const char* name;
    int32_t page;   // the page it shows from every page, or S
};

// On the ground with no IRS aligned INIT REF is POS INIT; HOLD without a hold
// waits for a fix on LEGS; DEP ARR without a route is the index.
constexpr FunctionKeyRow kFunctionKeys[] = {
    {KEY_INIT_REF, "INIT REF", PAGE_POS_INIT}, {KEY_RTE, "RTE", PAGE_RTE},
    {KEY_DEP_ARR, "DEP ARR", PAGE_DEP_ARR_INDEX}, {KEY_CLR, "CLR", S},
    {KEY_EXEC, "EXEC", S}, {KEY_MENU, "MENU", PAGE_MENU},
    {KEY_NAV_RAD, "NAV RAD", PAGE_NAV_RADIO}, {KEY_DEL, "DEL", S},
    {KEY_PROG, "PROG", PAGE_PROGRESS}, {KEY_LEGS, "LEGS", PAGE_LEGS},
    {KEY_VNAV, "VNAV", PAGE_VNAV}, {KEY_HOLD, "HOLD", PAGE_LEGS},
    {KEY_SP, "SP", S}, {KEY_PLUS, "+", S},
    {KEY_MINUS, "-", S}, {KEY_RTE_VIA_TO, "RTE VIA/TO", PAGE_RTE_VIA_TO},
    {KEY_CLR_ALL, "CLR ALL", S}, {KEY_INOP, "INOP", S},
    {KEY_FIX, "FIX", PAGE_FIX_INFO},
};

// NEXT and PREV step within a page's set; from RTE they go to RTE VIA/TO and
// from the one RTE VIA/TO page of an empty route back to RTE.
int32_t PageKeyExpected(int32_t page) {
    if (page == PAGE_RTE) return PAGE_RTE_VIA_TO;
    if (page == PAGE_RTE_VIA_TO) return PAGE_RTE;
    return S;
}

class CduKeyTable : public FmcTest {
protected:
    void SetUp() override {
        FmcTest::SetUp();
        // The keys' own steps, not the bed's recording ones.
        fmcSteps.depArrKey = kModuleSteps.depArrKey;
        fmcSteps.openHoldPage = kModuleSteps.openHoldPage;
        fmcSteps.routeHasOrigin = kModuleSteps.routeHasOrigin;
    }
    // The plain state every key is pressed from.
    void Reset(int32_t page) {
        InitFmcData();
        ClearRoute(&Rte1);
        ClearRoute(&Rte2);
        ClearRoute(&PreModificationCopy);
        FmcStateRecord& s = fmcData.fmcStateRecord;
        s.onGround = 1;
        s.rtePageRoute = s.legsPageRoute = s.holdPageRoute = 1;
        s.rtePageNumber = s.legsPageNumber = s.selectPageNumber = s.posInitPageNumber = 1;
        s.takeoffRefPageNumber = s.vnavPage = s.progressPageNumber = s.saveRoutePageNumber = s.holdNumber = 1;
        s.irsEntryLatitude = s.irsEntryLongitude = kNoIrsPosition;
        fmcData.FixInfoPageNumber = 1;
        fmcData.alternateBlock.pageIndex = 1;
        fmcData.CduPageId = page;
    }
};

TEST_F(CduKeyTable, EveryKeyOnEveryPage) {
    ASSERT_EQ(std::size(kLineSelectKeys), std::size(kPages));
    for (const LineSelectRow& row : kLineSelectKeys) {
        for (int side = 0; side < 2; ++side) {
            for (int line = 1; line <= 6; ++line) {
                Reset(row.page);
                fmcData.lineSelectFlags[LineSelectSlot(line, side == 0)] = 1;
                ProcessCduKeys();
                const int32_t expected = (side == 0 ? row.left : row.right)[line - 1];
                EXPECT_EQ(fmcData.CduPageId, expected == S ? row.page : expected)
                    << "page " << row.page << " key " << line << (side == 0 ? "L" : "R");
            }
        }
    }
    for (const int32_t page : kPages) {
        for (const FunctionKeyRow& key : kFunctionKeys) {
            Reset(page);
            fmcData.functionKeyCode = key.code;
            ProcessCduKeys();
            EXPECT_EQ(fmcData.CduPageId, key.page == S ? page : key.page) << "page " << page << " key " << key.name;
        }
        for (const int32_t code : {KEY_NEXT_PAGE, KEY_PREV_PAGE}) {
            Reset(page);
            fmcData.functionKeyCode = code;
            ProcessCduKeys();
            const int32_t expected = PageKeyExpected(page);
            EXPECT_EQ(fmcData.CduPageId, expected == S ? page : expected) << "page " << page << " key " << code;
        }
    }
}

}  // namespace
}  // namespace fmc_test
