#include "fmc/frame/fmc_data.h"

#include <cstring>

#include "fmc/frame/pos_init_entry.h"

FmcStateRecord fmcStateRecord;
PerformanceRecord performanceRecord;
PerformanceRecord PendingPerformanceRecord;
ApproachRecord approachRecord;
NavRadioRecord navRadioRecord;
FixInfoRecord fixInfoRecord1;
FixInfoRecord fixInfoRecord2;
int32_t FixInfoPageNumber;
uint32_t FixInfoDrawCount;
AlternateBlock alternateBlock;
FuelQuantityBlock fuelQuantityBlock;
FuelTrackingBlock fuelTrackingBlock;
RouteLeg navigationLeg;
RouteLeg savedNavigationLeg;
uint8_t navigationCycleRecord[kNavigationCycleRecordBytes];
uint8_t stateFileReservedBlock[kStateFileReservedBytes];

int32_t CduPageId;
char Scratchpad[kScratchpadBytes];
char savedEntry[kScratchpadBytes];
int32_t scratchpadLength;

int32_t keyboardEntryMode;
int32_t lineSelectFlags[kLineSelectKeys];
int32_t functionKeyCode;
int32_t execLight;
uint32_t brightnessKnob = kBrightnessMax;
char typedCharacter = ' ';

char navDataText[kNavDataTextSize];
char opProgramText[kOpProgramTextSize];
char coDataText[kCoDataTextSize];

void InitFmcData() {
    memset(&fmcStateRecord, 0, sizeof(fmcStateRecord));
    memset(&performanceRecord, 0, sizeof(performanceRecord));
    memset(&PendingPerformanceRecord, 0, sizeof(PendingPerformanceRecord));
    memset(&approachRecord, 0, sizeof(approachRecord));
    memset(&navRadioRecord, 0, sizeof(navRadioRecord));
    memset(&fixInfoRecord1, 0, sizeof(fixInfoRecord1));
    memset(&fixInfoRecord2, 0, sizeof(fixInfoRecord2));
    FixInfoPageNumber = 0;
    FixInfoDrawCount = 0;
    memset(&alternateBlock, 0, sizeof(alternateBlock));
    memset(&fuelQuantityBlock, 0, sizeof(fuelQuantityBlock));
    memset(&fuelTrackingBlock, 0, sizeof(fuelTrackingBlock));
    memset(&navigationLeg, 0, sizeof(navigationLeg));
    memset(&savedNavigationLeg, 0, sizeof(savedNavigationLeg));
    memset(navigationCycleRecord, 0, sizeof(navigationCycleRecord));
    memset(stateFileReservedBlock, 0, sizeof(stateFileReservedBlock));
    CduPageId = 0;
    memset(Scratchpad, 0, sizeof(Scratchpad));
    memset(savedEntry, 0, sizeof(savedEntry));
    scratchpadLength = 0;
    keyboardEntryMode = 0;
    memset(lineSelectFlags, 0, sizeof(lineSelectFlags));
    functionKeyCode = 0;
    execLight = 0;
    brightnessKnob = kBrightnessMax;
    typedCharacter = ' ';
    memset(navDataText, 0, sizeof(navDataText));
    memset(opProgramText, 0, sizeof(opProgramText));
    memset(coDataText, 0, sizeof(coDataText));
    InitPosInitEntry();
}
