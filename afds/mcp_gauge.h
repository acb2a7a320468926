// The MCP gauge (mode control panel) and the GASwitch gauge: element lists and
// mouse rectangles. The handlers they call are in mcp.h.
#pragma once

#include "panel/gauges.h"

inline constexpr int kMcpRectangles = 39;

extern GAUGEHDR mcpGauge;
extern GAUGEHDR gaSwitchGauge;

// The MCP's 39 rectangles in table order (without the parent and end entries).
const MOUSERECT* McpRectangle(int number);   // 1..39

// The element of that name (e.g. "SpeedDrum0", "VsLight"), or NULL.
PELEMENT_HEADER McpElement(const char* name);
// Runs that element's update callback and returns its value (-1 hidden).
double McpElementUpdate(const char* name);
