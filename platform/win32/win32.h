// The Win32 functions the system calls, under their own names and types, for the
// process that the simulator stand-in runs. One shared library implements them, so
// every module of a process sees one window registry, one timer queue and one
// clock, as every DLL sees user32 and kernel32. Only what the system calls is here;
// each function behaves as its callers expect (see README.md).
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define WIN32_EXPORT __attribute__((visibility("default")))
// Room for the GDI part of this layer (text drawing onto an image), which comes in
// its own source file.

extern "C" {

typedef int32_t BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef uint32_t UINT;
typedef int32_t LONG;
typedef int32_t INT;
typedef uint32_t ULONG;
typedef int16_t SHORT;
typedef char CHAR;
typedef intptr_t LONG_PTR;
typedef uintptr_t UINT_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef uint16_t LANGID;
typedef uint16_t ATOM;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef DWORD* LPDWORD;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* HANDLE;

struct HWND__;
struct HINSTANCE__;
struct HHOOK__;
struct HRSRC__;
struct HGLOBAL__;
typedef HWND__* HWND;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef HHOOK__* HHOOK;
typedef HRSRC__* HRSRC;
typedef HANDLE HGLOBAL;

#define TRUE 1
#define FALSE 0
#define MAX_PATH 260
#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)
#define INVALID_FILE_SIZE 0xFFFFFFFFu
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
typedef LRESULT(CALLBACK* HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);
typedef int(WINAPI* FARPROC)();

// ---- Windows and messages ----------------------------------------------------

#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_TIMER 0x0113
#define WM_USER 0x0400

#define GWL_WNDPROC (-4)
#define GWL_USERDATA (-21)

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HANDLE hIcon;
    HANDLE hCursor;
    HANDLE hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
// Class names are matched without regard to case; registering a class twice fails.
WIN32_EXPORT ATOM WINAPI RegisterClassA(const WNDCLASSA* windowClass);

// Creates a top-level window of the given class. The system never creates one;
// the simulator stand-in creates its main window with this. The window's procedure
// is its registered class's, or DefWindowProcA for a class never registered (set
// one with SetWindowLongA). No WM_CREATE is sent. The first window made becomes the
// foreground window.
WIN32_EXPORT HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                                         int x, int y, int width, int height, HWND parent, void* menu,
                                         HINSTANCE instance, LPVOID param);
WIN32_EXPORT BOOL WINAPI DestroyWindow(HWND window);
WIN32_EXPORT BOOL WINAPI IsWindow(HWND window);
// Top-level windows only (parent and childAfter NULL), matched by class and title;
// NULL for either name matches any.
WIN32_EXPORT HWND WINAPI FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName);
WIN32_EXPORT HWND WINAPI FindWindowA(LPCSTR className, LPCSTR windowName);
// Calls the window's procedure at once and returns its answer; 0 for no window.
WIN32_EXPORT LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queues the message; the simulator's loop delivers it at the end of the frame
// (win32host::DeliverPostedMessages). FALSE for a window that does not exist.
WIN32_EXPORT BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WIN32_EXPORT LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// WM_CLOSE destroys the window; everything else answers 0.
WIN32_EXPORT LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// GWL_WNDPROC replaces the window procedure (subclassing) and returns the old one.
WIN32_EXPORT LONG_PTR WINAPI SetWindowLongA(HWND window, int index, LONG_PTR value);
WIN32_EXPORT LONG_PTR WINAPI GetWindowLongA(HWND window, int index);
WIN32_EXPORT UINT WINAPI RegisterWindowMessageA(LPCSTR name);
WIN32_EXPORT HWND WINAPI GetForegroundWindow(void);
WIN32_EXPORT HWND WINAPI GetActiveWindow(void);
WIN32_EXPORT HWND WINAPI GetFocus(void);
WIN32_EXPORT void WINAPI PostQuitMessage(int exitCode);

// ---- Message boxes -------------------------------------------------------------

#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_YESNO 0x00000004u
#define MB_ICONERROR 0x00000010u
#define MB_ICONHAND 0x00000010u
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONWARNING 0x00000030u
#define MB_ICONINFORMATION 0x00000040u
#define MB_SYSTEMMODAL 0x00001000u
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

// Recorded (owner, text, caption, flags) and answered at once (IDOK, or the answer
// the host scripted).
WIN32_EXPORT int WINAPI MessageBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD language);
WIN32_EXPORT int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// ---- Modules ---------------------------------------------------------------------

// Modules are found by their Windows-style name, without regard to case, with or
// without the extension (".dll" is assumed when none is given, as Windows does).
// LoadLibraryA takes a Windows path (relative to the current directory, or
// absolute) and loads the shared object there; loading a module again counts a
// reference, and FreeLibrary unloads it when the last one goes. GetProcAddress
// finds only the module's own exports; an ordinal n is the export "Ordinal<n>".
// GetModuleHandleA(NULL) and GetModuleFileNameA(NULL, ...) name the simulator's
// own executable, "<current directory>\FS9.exe".
WIN32_EXPORT HMODULE WINAPI LoadLibraryA(LPCSTR fileName);
WIN32_EXPORT BOOL WINAPI FreeLibrary(HMODULE module);
WIN32_EXPORT FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName);
WIN32_EXPORT HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName);
// Writes at most size characters; when the name is longer it is cut to size
// characters without a terminator and the result is size, as on Windows XP.
WIN32_EXPORT DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3
// A module may export DllMain; LoadLibraryA calls it with DLL_PROCESS_ATTACH after
// loading and FreeLibrary with DLL_PROCESS_DETACH before unloading.
typedef BOOL(WINAPI* DLLMAIN)(HINSTANCE instance, DWORD reason, LPVOID reserved);

// ---- Time and timers ---------------------------------------------------------------

// Milliseconds of the simulator's virtual clock.
WIN32_EXPORT DWORD WINAPI GetTickCount(void);
// Moves the virtual clock on without dispatching timers, as Sleep on the
// simulator's thread pumps no messages; the timers that fell due fire at the
// simulator's next clock step.
WIN32_EXPORT void WINAPI Sleep(DWORD milliseconds);
// Timers are dispatched on the simulator's thread as its virtual clock passes their
// due time. With a NULL window each call returns a fresh nonzero id (or, given the
// id of a NULL-window timer that runs, resets that one). A window's timer replaces
// the one of the same (window, id). A timer without a procedure posts WM_TIMER to
// its window. Periods below USER_TIMER_MINIMUM are raised to it, as Windows does.
#define USER_TIMER_MINIMUM 0x0000000Au
WIN32_EXPORT UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
WIN32_EXPORT BOOL WINAPI KillTimer(HWND window, UINT_PTR id);

// ---- Text ----------------------------------------------------------------------------

// The format subset the system uses: %d %i %u %x %X %c %s %hs %ld %lu %lx, flags,
// width and precision. The buffer holds at most 1024 bytes, terminator included,
// as on Windows; the result is the length written. Not declared with printf's
// format checking: "%hs" is Windows' form and printf's checker rejects it.
WIN32_EXPORT int wsprintfA(LPSTR buffer, LPCSTR format, ...);
WIN32_EXPORT int wvsprintfA(LPSTR buffer, LPCSTR format, va_list args);

// ---- Files and paths -------------------------------------------------------------------

// Paths are Windows paths: '\' and '/' both separate, and each component is
// resolved without regard to case, as Windows does (win32host::ResolvePath).
// The current directory is the simulator root, a POSIX path such as
// "/home/x/simroot"; a buffer too small gets nothing and the answer is the size
// needed, terminator included.
WIN32_EXPORT DWORD WINAPI GetCurrentDirectoryA(DWORD size, LPSTR buffer);

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define GENERIC_ALL 0x10000000u
#define FILE_SHARE_READ 0x1u
#define FILE_SHARE_WRITE 0x2u
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_ATTRIBUTE_READONLY 0x01u
#define FILE_ATTRIBUTE_NORMAL 0x80u
#define FILE_ATTRIBUTE_DIRECTORY 0x10u
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define MOVEFILE_REPLACE_EXISTING 0x1u
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu

// A file whose FILE_ATTRIBUTE_READONLY is set (no write bit in its mode, or none for
// this process) is not opened for writing, replaced or deleted: ERROR_ACCESS_DENIED,
// as on Windows, also for the superuser.
WIN32_EXPORT HANDLE WINAPI CreateFileA(LPCSTR fileName, DWORD access, DWORD shareMode, void* security,
                                       DWORD creation, DWORD flags, HANDLE templateFile);
WIN32_EXPORT BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, void* overlapped);
WIN32_EXPORT BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, void* overlapped);
WIN32_EXPORT DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method);
WIN32_EXPORT DWORD WINAPI GetFileSize(HANDLE file, LPDWORD sizeHigh);
WIN32_EXPORT BOOL WINAPI CloseHandle(HANDLE handle);
WIN32_EXPORT BOOL WINAPI DeleteFileA(LPCSTR fileName);
// Without MOVEFILE_REPLACE_EXISTING an existing target fails (ERROR_ALREADY_EXISTS);
// with it the target is replaced in one step.
WIN32_EXPORT BOOL WINAPI MoveFileExA(LPCSTR existing, LPCSTR target, DWORD flags);
WIN32_EXPORT BOOL WINAPI MoveFileA(LPCSTR existing, LPCSTR target);
WIN32_EXPORT BOOL WINAPI CreateDirectoryA(LPCSTR path, void* security);
WIN32_EXPORT DWORD WINAPI GetFileAttributesA(LPCSTR fileName);
WIN32_EXPORT DWORD WINAPI GetLastError(void);
WIN32_EXPORT void WINAPI SetLastError(DWORD error);

#define ERROR_SUCCESS 0
#define NO_ERROR 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_NOT_SAME_DEVICE 17
#define ERROR_FILE_EXISTS 80
#define ERROR_INVALID_PARAMETER 87
#define ERROR_DISK_FULL 112
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_MOD_NOT_FOUND 126
#define ERROR_PROC_NOT_FOUND 127
#define ERROR_NEGATIVE_SEEK 131
#define ERROR_ALREADY_EXISTS 183
#define ERROR_BAD_EXE_FORMAT 193
#define ERROR_FILENAME_EXCED_RANGE 206
#define ERROR_FILE_TOO_LARGE 223
#define ERROR_INVALID_ADDRESS 487
#define ERROR_FILE_INVALID 1006
#define ERROR_DLL_INIT_FAILED 1114
#define ERROR_MAPPED_ALIGNMENT 1132
#define ERROR_CLASS_ALREADY_EXISTS 1410
#define ERROR_INVALID_WINDOW_HANDLE 1400
#define ERROR_INVALID_HOOK_FILTER 1426
#define ERROR_CLIPBOARD_NOT_OPEN 1418
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814

// File mapping: the system maps files read-only to parse them in place. A mapping
// of INVALID_HANDLE_VALUE is zeroed memory of the given size, shared by name within
// the process (OpenFileMappingA). Views stay valid after the handles are closed,
// until UnmapViewOfFile; offsets are multiples of 64 KB, as on Windows.
#define PAGE_READONLY 0x02u
#define PAGE_READWRITE 0x04u
#define PAGE_WRITECOPY 0x08u
#define FILE_MAP_READ 0x0004u
#define FILE_MAP_WRITE 0x0002u
#define FILE_MAP_ALL_ACCESS 0x000F001Fu
WIN32_EXPORT HANDLE WINAPI CreateFileMappingA(HANDLE file, void* security, DWORD protect, DWORD sizeHigh,
                                              DWORD sizeLow, LPCSTR name);
WIN32_EXPORT HANDLE WINAPI OpenFileMappingA(DWORD access, BOOL inherit, LPCSTR name);
WIN32_EXPORT LPVOID WINAPI MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow,
                                         size_t bytes);
WIN32_EXPORT BOOL WINAPI UnmapViewOfFile(LPCVOID address);

// ---- INI files ------------------------------------------------------------------------

// The Windows rules: section and key names without regard to case, values trimmed,
// a missing file or key gives the default, the result cut to the buffer with a
// terminator. With a relative file name the file is looked for in the Windows
// folder, which here is the simulator root. A NULL section lists the section names
// and a NULL key the section's key names (each NUL-terminated, the list ending in a
// second NUL). Surrounding quotes of a value are removed. GetPrivateProfileIntA
// reads the leading decimal number, as Windows does ("12abc" is 12, "abc" is 0).
// WritePrivateProfileStringA keeps the file's other lines, writes CR LF line ends,
// creates the file and section as needed; a NULL value deletes the key and a NULL
// key the section. It writes a new file beside the old and renames it over, so a
// failure never leaves a half-written file; a read-only file is refused
// (ERROR_ACCESS_DENIED). A file past 4 MB is not read: it gives the defaults, and a
// write to it fails with ERROR_FILE_TOO_LARGE.
WIN32_EXPORT DWORD WINAPI GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue,
                                                   LPSTR buffer, DWORD size, LPCSTR fileName);
WIN32_EXPORT UINT WINAPI GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
WIN32_EXPORT BOOL WINAPI WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);

// ---- Memory -------------------------------------------------------------------------------

// A handle is the block's address, whether fixed or moveable.
#define GMEM_FIXED 0x0000u
#define GMEM_MOVEABLE 0x0002u
#define GMEM_ZEROINIT 0x0040u
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
WIN32_EXPORT HGLOBAL WINAPI GlobalAlloc(UINT flags, size_t bytes);
WIN32_EXPORT HGLOBAL WINAPI GlobalFree(HGLOBAL memory);
WIN32_EXPORT LPVOID WINAPI GlobalLock(HGLOBAL memory);
WIN32_EXPORT BOOL WINAPI GlobalUnlock(HGLOBAL memory);
WIN32_EXPORT size_t WINAPI GlobalSize(HGLOBAL memory);

// ---- Keyboard -------------------------------------------------------------------------------

#define WH_KEYBOARD 2
#define HC_ACTION 0
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_NUMPAD0 0x60
#define VK_F1 0x70
#define VK_F12 0x7B
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PLUS 0xBB
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_SWAPBUTTON 23
#define MAPVK_VK_TO_VSC 0
#define MAPVK_VSC_TO_VK 1
#define MAPVK_VK_TO_CHAR 2

// A WH_KEYBOARD hook gets (HC_ACTION, virtual key, key flags) for every key of the
// computer keyboard: repeat count 1 in bits 0-15, the scan code in bits 16-23, the
// extended-key bit 24, bit 29 while ALT is held, bit 30 when the key was down
// before (auto-repeat, and always on a release), bit 31 on a release. Hooks run
// newest first; a nonzero answer swallows the key and ends the chain. A hook that
// calls CallNextHookEx runs the next one itself; one that does not still lets the
// others run. Only WH_KEYBOARD is offered. GetKeyState and GetAsyncKeyState have
// the high bit set while the key is down; the low bit of GetKeyState is the toggle
// state, that of GetAsyncKeyState a press since its last call for that key.
WIN32_EXPORT HHOOK WINAPI SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId);
WIN32_EXPORT BOOL WINAPI UnhookWindowsHookEx(HHOOK hook);
WIN32_EXPORT LRESULT WINAPI CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
WIN32_EXPORT DWORD WINAPI GetCurrentThreadId(void);
WIN32_EXPORT SHORT WINAPI GetKeyState(int virtualKey);
WIN32_EXPORT SHORT WINAPI GetAsyncKeyState(int virtualKey);
WIN32_EXPORT UINT WINAPI MapVirtualKeyA(UINT code, UINT mapType);
WIN32_EXPORT int WINAPI GetSystemMetrics(int index);

// ---- Clipboard ----------------------------------------------------------------------------------

#define CF_TEXT 1
WIN32_EXPORT BOOL WINAPI OpenClipboard(HWND owner);
WIN32_EXPORT BOOL WINAPI CloseClipboard(void);
WIN32_EXPORT BOOL WINAPI EmptyClipboard(void);
WIN32_EXPORT HANDLE WINAPI GetClipboardData(UINT format);
// The clipboard takes over a GlobalAlloc'd block of text; only CF_TEXT is kept.
WIN32_EXPORT HANDLE WINAPI SetClipboardData(UINT format, HANDLE memory);
WIN32_EXPORT BOOL WINAPI IsClipboardFormatAvailable(UINT format);

// ---- Joystick (winmm) ------------------------------------------------------------------------------

typedef UINT MMRESULT;
#define JOYERR_NOERROR 0
#define JOYERR_UNPLUGGED 167
#define MMSYSERR_NODRIVER 6
#define MMSYSERR_INVALPARAM 11
#define JOYERR_PARMS 165
#define JOY_RETURNX 0x00000001u
#define JOY_RETURNY 0x00000002u
#define JOY_RETURNZ 0x00000004u
#define JOY_RETURNR 0x00000008u
#define JOY_RETURNU 0x00000010u
#define JOY_RETURNV 0x00000020u
#define JOY_POVCENTERED 0xFFFFu
#define JOY_AXIS_CENTRE 32767u  // axes rest at the middle of 0..65535
#define JOY_RETURNBUTTONS 0x00000080u
#define JOY_RETURNPOV 0x00000040u
#define JOY_RETURNALL 0x000000FFu

struct JOYINFO {
    UINT wXpos;
    UINT wYpos;
    UINT wZpos;
    UINT wButtons;
};
typedef JOYINFO* LPJOYINFO;

struct JOYINFOEX {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwXpos;
    DWORD dwYpos;
    DWORD dwZpos;
    DWORD dwRpos;
    DWORD dwUpos;
    DWORD dwVpos;
    DWORD dwButtons;
    DWORD dwButtonNumber;
    DWORD dwPOV;
    DWORD dwReserved1;
    DWORD dwReserved2;
};
static_assert(sizeof(JOYINFOEX) == 52, "the system passes a 52-byte structure");
typedef JOYINFOEX* LPJOYINFOEX;

// Ids 0..15. While no joystick is present both answer JOYERR_UNPLUGGED (the default);
// joyGetPos reports buttons 1-4 only, as Windows does, joyGetPosEx all 32 when
// asked with JOY_RETURNBUTTONS. Axes rest at the centre and the hat is centred.
WIN32_EXPORT MMRESULT WINAPI joyGetPos(UINT joystickId, LPJOYINFO info);
WIN32_EXPORT MMRESULT WINAPI joyGetPosEx(UINT joystickId, LPJOYINFOEX info);

// ---- Sound (winmm) ----------------------------------------------------------------------------------

#define SND_SYNC 0x0000u
#define SND_ASYNC 0x0001u
#define SND_NODEFAULT 0x0002u
#define SND_MEMORY 0x0004u
#define SND_LOOP 0x0008u
#define SND_NOSTOP 0x0010u
#define SND_PURGE 0x0040u
#define SND_ALIAS 0x00010000u
#define SND_FILENAME 0x00020000u
#define SND_RESOURCE 0x00040004u
// Recorded by name (the file's or resource's name without folder and extension,
// upper case; with SND_MEMORY the name of the loaded resource the bytes belong to,
// else "MEMORY"); nothing is heard. SND_PURGE or a NULL sound records nothing.
WIN32_EXPORT BOOL WINAPI PlaySoundA(LPCSTR sound, HMODULE module, DWORD flags);
WIN32_EXPORT BOOL WINAPI sndPlaySoundA(LPCSTR sound, UINT flags);

// ---- Resources ------------------------------------------------------------------------------------------

// A module's resources are files in a folder beside it named <module file>.res/,
// one file per resource: <type>/<name>[.<any extension>] (names and types without
// regard to case; numeric ids as decimal, "#123" too), e.g.
// gauges/BQ52Afds.gau.res/WAVE/CAUTION.wav and gauges/BQ52Afds.gau.res/2/4096.bmp.
// RT_BITMAP and "WAVE" are the types the system uses. A bitmap resource is a .bmp
// file without its 14-byte file header (the packed DIB that Windows stores). The
// bytes are read at LoadResource and stay until the module is freed.
//
// A resource kept in several languages is a folder <type>/<name>/ holding one file
// per language, <language id in decimal>[.<any extension>] (0 is the neutral
// language). The language is picked as Windows picks it: the one asked for
// (FindResourceA and LoadString ask for the thread's, SetThreadLocale), that
// language with SUBLANG_NEUTRAL, LANG_NEUTRAL, LANG_NEUTRAL with SUBLANG_DEFAULT,
// English (0x409), then the lowest id there is.
#define MAKEINTRESOURCEA(i) ((LPSTR)(uintptr_t)(WORD)(i))
#define IS_INTRESOURCE(p) ((((uintptr_t)(p)) >> 16) == 0)
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_STRING MAKEINTRESOURCEA(6)
#define RT_RCDATA MAKEINTRESOURCEA(10)
WIN32_EXPORT HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
WIN32_EXPORT HRSRC WINAPI FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language);
WIN32_EXPORT HGLOBAL WINAPI LoadResource(HMODULE module, HRSRC resource);
WIN32_EXPORT LPVOID WINAPI LockResource(HGLOBAL resource);
WIN32_EXPORT DWORD WINAPI SizeofResource(HMODULE module, HRSRC resource);

// ---- String resources and the thread's locale ---------------------------------------------------------

// Text id n lives in the RT_STRING resource numbered n / 16 + 1, a block of 16
// counted UTF-16 strings (a 16-bit length, then that many code units; an empty
// string is a length 0), in the language of the thread's locale (1033 until set).
// LoadStringW copies at most bufferMax - 1 code units and terminates; LoadStringA
// turns them into the ANSI code page (1252, a character it lacks becomes '?'),
// copies at most bufferMax - 1 bytes and terminates. Both answer the count copied;
// 0, with an empty buffer, for an empty or missing text or a block that ends
// before the text does. The read-only pointer form (bufferMax 0) is not offered.
typedef char16_t WCHAR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef DWORD LCID;
#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SORT_DEFAULT 0x0
#define MAKELANGID(primary, sub) ((WORD)((((WORD)(sub)) << 10) | (WORD)(primary)))
#define PRIMARYLANGID(language) ((WORD)(language) & 0x3ff)
#define MAKELCID(language, sort) ((DWORD)((((DWORD)(WORD)(sort)) << 16) | (DWORD)(WORD)(language)))
#define LANGIDFROMLCID(lcid) ((WORD)(lcid))
WIN32_EXPORT int WINAPI LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int bufferMax);
WIN32_EXPORT int WINAPI LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int bufferMax);
WIN32_EXPORT BOOL WINAPI SetThreadLocale(LCID locale);
WIN32_EXPORT LCID WINAPI GetThreadLocale();

}  // extern "C"
