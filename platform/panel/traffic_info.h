// The simulator's traffic service as a gauge reaches it. The panel function
// panel_get_registered_c_callback("ITrafficInfo") answers the service object;
// asked under the same name, the object answers the ITrafficInfo interface. Both
// are C tables of functions that take the object as their first argument.
#pragma once

#include "panel/gauges.h"

inline constexpr const char kTrafficServiceName[] = "ITrafficInfo";

// A variable or unit name that the service does not know.
inline constexpr ENUM kTrafficUnknownId = -1;

struct ITrafficInfo;
struct ITrafficInfoFunctions {
    // Ids of the variables ("PLANE LATITUDE", "ATC ID", ...) and units ("FEET", ...).
    ENUM(FSAPI* GetVariableId)(ITrafficInfo* self, PCSTRINGZ name);
    ENUM(FSAPI* GetUnitId)(ITrafficInfo* self, PCSTRINGZ name);
    // The objects within radiusM of the aircraft, at most maxCount ids; the number written.
    UINT32(FSAPI* GetObjectsInRadius)(ITrafficInfo* self, FLOAT64 radiusM, UINT32 maxCount, UINT32* ids);
    // A variable of an object in a unit; FALSE for an unknown object, variable or unit.
    BOOL(FSAPI* GetObjectValue)(ITrafficInfo* self, UINT32 objectId, ENUM variable, ENUM unit, FLOAT64* value,
                                SINT32 index);
    // A text variable of an object into buffer (at most size bytes, zero-terminated when it fits).
    BOOL(FSAPI* GetObjectText)(ITrafficInfo* self, UINT32 objectId, ENUM variable, PSTRINGZ buffer, UINT32 size,
                               SINT32 index);
    // Nonzero when objects are known by their names (GetObjectName) rather than their "ATC ID".
    BOOL(FSAPI* UsesObjectNames)(ITrafficInfo* self);
    // The object's name; NULL for an object without one.
    PCSTRINGZ(FSAPI* GetObjectName)(ITrafficInfo* self, UINT32 objectId);
};
struct ITrafficInfo {
    const ITrafficInfoFunctions* functions;
};

// The registered service object: its interfaces by name (NULL for one it lacks).
struct IPanelService;
struct IPanelServiceFunctions {
    void*(FSAPI* QueryService)(IPanelService* self, PCSTRINGZ name);
};
struct IPanelService {
    const IPanelServiceFunctions* functions;
};
