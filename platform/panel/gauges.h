// The simulator's panel interface as the gauge modules see it: the module export
// (Linkage), the import table the simulator fills with its panel functions, gauge
// headers, elements, mouse rectangles and the service numbers. Our own
// declarations, written from what the system's gauges use of the interface.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32/win32.h"

#define FSAPI
#define GAUGE_EXPORT __attribute__((visibility("default")))

extern "C" {

typedef uint32_t UINT32;
typedef int32_t SINT32;
typedef int16_t SINT16;
typedef uint16_t UINT16;
typedef uint8_t UINT8;
typedef double FLOAT64;
typedef float FLOAT32;
typedef uint32_t ID;
typedef uint32_t ID32;
typedef uint32_t FLAGS32;
typedef uint32_t FLAGS;
typedef int32_t ENUM;
typedef const char* PCSTRINGZ;
typedef char* PSTRINGZ;
typedef void* PVOID;

struct PIXPOINT {
    SINT32 x;
    SINT32 y;
};
typedef PIXPOINT* PPIXPOINT;

struct PIXBOX {
    SINT32 x;
    SINT32 y;
    SINT32 size_x;
    SINT32 size_y;
};

// ---- Panel services: the `service` argument of a gauge callback ----------------

#define PANEL_SERVICE_PRE_QUERY 0
#define PANEL_SERVICE_POST_QUERY 1
#define PANEL_SERVICE_PRE_INSTALL 2
#define PANEL_SERVICE_POST_INSTALL 3
#define PANEL_SERVICE_PRE_INITIALIZE 4
#define PANEL_SERVICE_POST_INITIALIZE 5
#define PANEL_SERVICE_PRE_UPDATE 6
#define PANEL_SERVICE_POST_UPDATE 7
#define PANEL_SERVICE_PRE_GENERATE 8
#define PANEL_SERVICE_POST_GENERATE 9
#define PANEL_SERVICE_PRE_DRAW 10
#define PANEL_SERVICE_POST_DRAW 11
#define PANEL_SERVICE_PRE_KILL 12
#define PANEL_SERVICE_POST_KILL 13
#define PANEL_SERVICE_CONNECT_TO_WINDOW 14
#define PANEL_SERVICE_DISCONNECT 15

// ---- Token variables ---------------------------------------------------------------

typedef UINT32 GAUGE_TOKEN;

// Token numbers the gauges name; every other token is used by its number.
#define TICK18 0x01

union UNIVERSAL_VAR {
    FLOAT64 n;
    UINT32 u;
    SINT32 s;
    BOOL b;
    ENUM e;
    void* p;
};

struct MODULE_VAR {
    GAUGE_TOKEN id;
    PVOID var_ptr;     // the simulator's own storage of the variable, if any
    UINT32 var_type;   // VAR_TYPE_NUMBER: every token of this simulator stand-in
    UNIVERSAL_VAR var_value;
    UNIVERSAL_VAR var_old;
};
typedef MODULE_VAR* PMODULE_VAR;
#define VAR_TYPE_NUMBER 1

// ---- Elements ------------------------------------------------------------------------

enum ELEMENT_TYPE_ENUM {
    ELEMENT_TYPE_STATIC_IMAGE = 0,
    ELEMENT_TYPE_NEEDLE = 1,
    ELEMENT_TYPE_STRING = 2,
    ELEMENT_TYPE_SLIDER = 3,
    ELEMENT_TYPE_ICON = 4,
    ELEMENT_TYPE_MOVING_IMAGE = 5,
    ELEMENT_TYPE_SPRITE = 6,
};

// Image flags of an element header.
#define IMAGE_USE_TRANSPARENCY 0x00000001u
#define IMAGE_USE_ERASE 0x00000002u
#define IMAGE_USE_BRIGHT 0x00000004u   // drawn bright, without the night shading
#define IMAGE_CREATE_DIBSECTION 0x00000020u
#define IMAGE_HIDDEN 0x40000000u
#define IMAGE_ON_SCREEN 0x80000000u    // set by the simulator once drawn; cleared = redraw

struct ELEMENT_HEADER;
typedef ELEMENT_HEADER* PELEMENT_HEADER;

// The surface of an element the simulator draws; a DIB section element also carries
// a device context the gauge draws into with GDI.
struct IMAGE {
    PIXPOINT dim;
    SINT32 pitch;        // bytes per row
    void* bits;          // top row first: RGB555 (2 bytes a pixel), a DIB section's 32 bits a pixel
    HANDLE hdc;          // device context of a DIB section image, else NULL
};
typedef IMAGE* PIMAGE;

struct ELEMENT_HEADER {
    ENUM element_type;
    ID resource_id;                 // bitmap resource of the element's image
    PIXPOINT position;              // relative to the parent element
    PIXPOINT ofs;                   // pivot or offset, by kind
    PELEMENT_HEADER previous_element;
    PELEMENT_HEADER* next_element;  // NULL-terminated list of children, or NULL
    void* failure_systems;
    FLAGS32 image_flags;
    UINT32 aircraft_special_instrumentation;
    UINT32 reserved;
    IMAGE* image;                   // filled by the simulator when it installs the element
};

struct ELEMENT_STATIC_IMAGE {
    ELEMENT_HEADER header;
};
typedef ELEMENT_STATIC_IMAGE* PELEMENT_STATIC_IMAGE;

// Element update callbacks return the value the element shows: an image index
// (-1 hides), a needle value, a slider or moving-image position.
typedef FLOAT64(FSAPI* PMODULE_VAR_CB)(PELEMENT_HEADER element);

struct ELEMENT_ICON {
    ELEMENT_HEADER header;
    MODULE_VAR source_var;
    PMODULE_VAR_CB update_cb;
    SINT32 picture_count;  // images resource_id, resource_id + 1, ...
    SINT32 scale;
    SINT32 index;          // last value shown; -1 = hidden
};
typedef ELEMENT_ICON* PELEMENT_ICON;

// One point of a needle's nonlinearity table: the value and where the needle tip is.
struct NONLINEARITY {
    PIXPOINT pt;
    FLOAT64 value;
    FLOAT64 degrees;   // filled by the simulator from the points
};

struct ELEMENT_NEEDLE {
    ELEMENT_HEADER header;
    MODULE_VAR source_var;
    PMODULE_VAR_CB update_cb;
    NONLINEARITY* nonlinearity;
    SINT32 nonlinearity_count;
    FLOAT64 max_degrees_per_tick;
    FLOAT64 value;     // last value shown
    FLOAT64 angle;     // degrees, from the nonlinearity table
};
typedef ELEMENT_NEEDLE* PELEMENT_NEEDLE;

struct ELEMENT_SLIDER {
    ELEMENT_HEADER header;
    MODULE_VAR source_var_x;
    PMODULE_VAR_CB update_x_cb;
    FLOAT64 scale_x;
    MODULE_VAR source_var_y;
    PMODULE_VAR_CB update_y_cb;
    FLOAT64 scale_y;
    FLOAT64 x;
    FLOAT64 y;
};
typedef ELEMENT_SLIDER* PELEMENT_SLIDER;

struct ELEMENT_MOVING_IMAGE {
    ELEMENT_HEADER header;
    MODULE_VAR source_var_x;
    PMODULE_VAR_CB update_x_cb;
    FLOAT64 min_x, max_x, scale_x;
    MODULE_VAR source_var_y;
    PMODULE_VAR_CB update_y_cb;
    FLOAT64 min_y, max_y, scale_y;
    FLOAT64 x;
    FLOAT64 y;
};
typedef ELEMENT_MOVING_IMAGE* PELEMENT_MOVING_IMAGE;

// A string element: the callback writes the text into `string` (room for
// max_string characters and a terminator) and returns the value whose change
// makes the simulator redraw the text.
struct ELEMENT_STRING {
    ELEMENT_HEADER header;
    MODULE_VAR source_var[3];
    FLOAT64 save_var[3];
    PSTRINGZ string;
    SINT32 max_string;
    PIXPOINT img_size;
    UINT32 fg_color;
    UINT32 bg_color;
    UINT32 hilite_color;
    PCSTRINGZ font_name;
    SINT32 font_weight;
    SINT32 font_charset;
    UINT32 draw_text_flags;
    PMODULE_VAR_CB update_cb;
};
typedef ELEMENT_STRING* PELEMENT_STRING;

// ---- Mouse rectangles ----------------------------------------------------------------

enum MOUSE_RECT_TYPE {
    MOUSE_RECT_EOL = 0,
    MOUSE_RECT_PARENT = 1,
    MOUSE_RECT_CHILD = 2,
    MOUSE_RECT_END_PARENT = 3,
    MOUSE_RECT_USER = 4,
    MOUSE_RECT_TOOLTIP = 4,   // the system's name: a tooltip entry inside a parent area
};

enum CURSOR_TYPE {
    CURSOR_NONE = -1,
    CURSOR_NORMAL = 0,
    CURSOR_UPARROW = 1,
    CURSOR_DOWNARROW = 2,
    CURSOR_LEFTARROW = 3,
    CURSOR_RIGHTARROW = 4,
    CURSOR_HAND = 5,
    CURSOR_CROSSHAIR = 6,
    CURSOR_GRAB = 7,
};

// Mouse event flags: a rectangle registers the events its handler wants, and the
// handler gets the event's flags. The values the system's gauges use are the
// simulator's: 0x20000000 left click, 0x00200000 repeat while held, 0x00020000
// left release, 0x00800000 left drag, 0x80000000 right click, 0x00080000 the
// pointer leaving the rectangle, 0x00004000 / 0x00002000 the wheel. The others
// are never registered by the system and only keep their bits apart.
#define MOUSE_NONE 0x00000000u
#define MOUSE_RIGHTSINGLE 0x80000000u
#define MOUSE_MIDDLESINGLE 0x40000000u
#define MOUSE_LEFTSINGLE 0x20000000u
#define MOUSE_RIGHTDRAG 0x10000000u
#define MOUSE_MIDDLEDRAG 0x08000000u
#define MOUSE_RIGHTRELEASE 0x04000000u
#define MOUSE_MOVE 0x02000000u
#define MOUSE_RIGHTDOUBLE 0x01000000u
#define MOUSE_LEFTDRAG 0x00800000u
#define MOUSE_MIDDLERELEASE 0x00400000u
#define MOUSE_DOWN_REPEAT 0x00200000u
#define MOUSE_WHEEL_FLIP 0x00100000u
#define MOUSE_LEAVE 0x00080000u
#define MOUSE_GET_DRAG_DELTA 0x00040000u
#define MOUSE_LEFTRELEASE 0x00020000u
#define MOUSE_MIDDLEDOUBLE 0x00010000u
#define MOUSE_LEFTDOUBLE 0x00008000u
#define MOUSE_WHEEL_UP 0x00004000u
#define MOUSE_WHEEL_DOWN 0x00002000u

// A mouse handler gets the point within the rectangle (NULL on the command path)
// and the mouse flags of the event; the system's handlers return 0.
typedef BOOL(FSAPI* PMOUSE_FUNCTION)(PPIXPOINT relative_point, FLAGS32 mouse_flags);

// Tooltip arguments: each is filled by its callback when the tooltip is shown.
typedef FLOAT64(FSAPI* PMOUSE_TOOLTIP_ARG_CB)(FLOAT64 number, ID id, PCSTRINGZ string, void* source_var,
                                              PELEMENT_HEADER element);
struct MOUSE_TOOLTIP_ARG {
    GAUGE_TOKEN source_var;
    FLOAT64 scale;
    void* lookup_table;
    PMOUSE_TOOLTIP_ARG_CB numeric_callback;
    void* enum_callback;
    void* string_callback;
    void* reserved;
};

struct MOUSERECT {
    ENUM rect_type;
    PIXBOX relative_box;
    ENUM cursor;
    ID help_id;                 // help text number, or 0
    FLAGS mouse_flags;          // events the handler wants
    ID event_id;                // simulator event sent on click when no handler
    PMOUSE_FUNCTION mouse_function;
    PCSTRINGZ tooltip_text;     // when help_id is 0; %1!d! etc. take the arguments
    MOUSE_TOOLTIP_ARG* tooltip_args;
    SINT32 tooltip_arg_count;
};
typedef MOUSERECT* PMOUSERECT;

// ---- Gauge headers --------------------------------------------------------------------

struct GAUGEHDR;
typedef GAUGEHDR* PGAUGEHDR;
typedef void(FSAPI* PGAUGE_CALLBACK)(PGAUGEHDR gauge, SINT32 service_id, UINT_PTR extra_data);
typedef void(FSAPI* ELEMENT_LIST_ROUTINE)(PGAUGEHDR gauge);

#define GAUGE_HEADER_VERSION_FS610 610
#define GAUGE_HEADER_VERSION_FS800 800

struct GAUGEHDR {
    UINT32 gauge_header_version;
    PCSTRINGZ gauge_name;
    PELEMENT_HEADER* elements_list;     // NULL-terminated
    // The element-list routines; the system's gauges leave them NULL and the
    // simulator's own are used.
    ELEMENT_LIST_ROUTINE query_routine;
    ELEMENT_LIST_ROUTINE install_routine;
    ELEMENT_LIST_ROUTINE initialize_routine;
    ELEMENT_LIST_ROUTINE update_routine;
    ELEMENT_LIST_ROUTINE generate_routine;
    ELEMENT_LIST_ROUTINE draw_routine;
    ELEMENT_LIST_ROUTINE kill_routine;
    UINT32 size_x_mm;
    UINT32 size_y_mm;
    FLOAT32 x_adjust;
    FLOAT32 y_adjust;
    PGAUGE_CALLBACK gauge_callback;
    PMOUSERECT mouse_rect;              // terminated by a MOUSE_RECT_EOL entry
    // Per instance, filled by the simulator: the parameter string of the panel
    // configuration line (empty when none), the instance's place and size in pixels.
    PCSTRINGZ parameters;
    PIXPOINT position;
    PIXPOINT size;
    UINT32 instance_number;             // 1 for the first instance of a gauge
    void* user_data;
};

// ---- Panel functions: the table the simulator fills into ImportTable ------------------

typedef void* GAUGE_CALCULATOR_CODE_PRECOMPILE_RESULT;

struct PANELS {
    // Token variables: the value of `id` into var_value.n (and var_old).
    void(FSAPI* lookup_var)(PMODULE_VAR var);
    void(FSAPI* initialize_var)(PMODULE_VAR var);
    BOOL(FSAPI* trigger_key_event)(ID32 event_id, UINT32 value);
    // "(A:NAME[:index], unit)" and "(L:name,unit)" expressions and their sums; the
    // results requested are filled (a double, an integer, a string).
    BOOL(FSAPI* execute_calculator_code)(PCSTRINGZ code, FLOAT64* fvalue, SINT32* ivalue, PCSTRINGZ* svalue);
    BOOL(FSAPI* gauge_calculator_code_precompile)(PCSTRINGZ* compiled, UINT32* size, PCSTRINGZ source);
    ENUM(FSAPI* get_units_enum)(PCSTRINGZ unitname);
    ENUM(FSAPI* get_aircraft_var_enum)(PCSTRINGZ simvar);
    FLOAT64(FSAPI* aircraft_varget)(ENUM simvar, ENUM units, SINT32 index);
    // Named variables; check answers -1 for a name nobody registered.
    ID(FSAPI* register_named_variable)(PCSTRINGZ name);
    ID(FSAPI* check_named_variable)(PCSTRINGZ name);
    FLOAT64(FSAPI* get_named_variable_value)(ID id);
    void(FSAPI* set_named_variable_value)(ID id, FLOAT64 value);
    FLOAT64(FSAPI* get_named_variable_typed_value)(ID id, ENUM units);
    void(FSAPI* set_named_variable_typed_value)(ID id, FLOAT64 value, ENUM units);
    PCSTRINGZ(FSAPI* get_name_of_named_variable)(ID id);
    // Whether the panel window with that ident is shown.
    BOOL(FSAPI* is_panel_window_visible_ident)(UINT32 ident);
    void(FSAPI* panel_window_toggle)(UINT32 ident);
    // Named services the simulator offers (the traffic service among them).
    void*(FSAPI* panel_get_registered_c_callback)(PCSTRINGZ name);
    // The simulator's element-list routines.
    void(FSAPI* element_list_install)(PELEMENT_HEADER element, PVOID resource_file_handle);
    void(FSAPI* element_list_initialize)(PELEMENT_HEADER element);
    void(FSAPI* element_list_update)(PELEMENT_HEADER element);
    void(FSAPI* element_list_generate)(PELEMENT_HEADER element, UINT32 generate_phase);
    void(FSAPI* element_list_plot)(PELEMENT_HEADER element);
    void(FSAPI* element_list_kill)(PELEMENT_HEADER element);
    // What a gauge with its own header routines asks before install; the
    // simulator has nothing to answer.
    void(FSAPI* element_list_query)(PELEMENT_HEADER element);
};
typedef PANELS* PPANELS;

// ---- Module export and import ----------------------------------------------------------

#define GAUGE_MODULE_ID 0x13      // Linkage.ModuleID of a gauge module
#define PANELS_ENTRY_ID 0x0F      // ImportTable entry that the simulator fills
#define MODULE_VERSION_FS9 0x900
#define LINKAGE_MAX_GAUGES 64

typedef void(FSAPI* MODULE_INIT_ROUTINE)(void);

struct GAUGESLINKAGE {
    ID ModuleID;
    MODULE_INIT_ROUTINE ModuleInit;
    MODULE_INIT_ROUTINE ModuleDeinit;
    FLAGS32 ModuleFlags;
    UINT32 ModulePriority;
    UINT32 ModuleVersion;
    PGAUGEHDR gauge_header_ptr[LINKAGE_MAX_GAUGES];  // NULL-terminated
};

struct IMPORTSTABLE {
    struct {
        ID fnID;
        PPANELS fnptr;
    } PANELSentry;
    struct {
        ID fnID;
        PVOID fnptr;
    } nullentry;
};

// Names the simulator looks up in a module.
#define LINKAGE_SYMBOL "Linkage"
#define IMPORT_TABLE_SYMBOL "ImportTable"

}  // extern "C"
