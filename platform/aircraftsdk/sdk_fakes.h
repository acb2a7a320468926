// What tests control in the stand-ins of QEL.DLL and Vexo_Connector.dll: the data
// record each answers and the calls it was given. Never called by system code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "aircraftsdk/aircraft_sdk.h"

struct SdkCall {
    std::string function;   // "QELSession", "SendQELCommand", "SendCommand", ...
    int32_t args[3];
};

struct QelFake {
    QelData data;
    int32_t sessionResult;  // what QELSession answers (-1 as no aircraft does)
    std::vector<SdkCall> calls;
};

struct VexoFake {
    VexoData data;
    std::string client;     // the last OpenVexoConnection's client and key
    std::string key;
    std::vector<SdkCall> calls;
};

extern "C" QelFake* QelGetFake();
extern "C" VexoFake* VexoGetFake();
