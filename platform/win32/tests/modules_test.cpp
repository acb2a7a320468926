/*
 * Loads real shared objects through the Win32 module calls and checks names, reference counts,
 * exports, file names and resources. The fixture copies a built test module into the root under
 * Windows-style names before each test. Loading and unloading show up as ATTACH and DETACH in the
 * log of played sounds, which is how the tests see when DllMain ran. The resource tests build on
 * that fixture, keep one module loaded and put resource files in a folder beside it.
 */
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fixture.h"
#include "win32/crt.h"

namespace {

typedef int (*IntFunction)();

class ModulesTest : public Win32Test {
protected:
    void SetUp() override {
        Win32Test::SetUp();
        Install(WIN32_TEST_MODULE, "gauges/BQ52Afds.gau");
        Install(WIN32_TEST_MODULE, "Modules/ZOMA.dll");
    }
    // Copies a built module to a path below the root, written with forward slashes. The folders
    // are made first because copy_file does not create them. One built file can be installed under
    // several names to get several modules.
    void Install(const char* built, const std::string& relative) {
        std::filesystem::create_directories((root / relative).parent_path());
        std::filesystem::copy_file(built, root / relative, std::filesystem::copy_options::overwrite_existing);
    }
    std::vector<std::string> Log() { return win32host::SoundsPlayed(); }
};

TEST_F(ModulesTest, LoadsByWindowsPathAndCallsDllMainAfterRegistering) {
    // Backslashes and letter case differ from the file on disk, so this also covers the path
    // look-up.
    HMODULE module = LoadLibraryA("gauges\\bq52afds.GAU");
    ASSERT_NE(module, nullptr) << win32host::LastLoadError();
    // The entry is there as soon as LoadLibraryA returns, so DllMain has run by then.
    EXPECT_EQ(Log(), (std::vector<std::string>{"ATTACH"}));
    auto value = reinterpret_cast<IntFunction>(GetProcAddress(module, "TestModuleValue"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value(), 42);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(Log(), (std::vector<std::string>{"ATTACH", "DETACH"}));
    EXPECT_EQ(GetModuleHandleA("BQ52Afds.gau"), nullptr);
}

TEST_F(ModulesTest, NamesMatchWithoutRegardToCaseAndDllIsTheDefaultExtension) {
    HMODULE hub = LoadLibraryA("Modules\\ZOMA.dll");
    HMODULE gauge = LoadLibraryA(WindowsPath("gauges\\BQ52Afds.gau").c_str());
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(gauge, nullptr);
    // A name without an extension is taken to end in .dll, so "ZOMA" finds the hub but "BQ52Afds"
    // does not find the .gau. A trailing dot says that there is no extension, and "ZOMA."
    // therefore matches nothing.
    const struct {
        const char* name;
        HMODULE expected;
    } cases[] = {
        {"ZOMA", hub},          {"zoma.DLL", hub},      {"ZOMA.", nullptr},  {"ZOMA.gau", nullptr},
        {"BQ52Afds.gau", gauge}, {"bq52afds.gau", gauge}, {"BQ52Afds", nullptr}, {"gauges\\BQ52AFDS.GAU", gauge},
    };
    for (const auto& c : cases) EXPECT_EQ(GetModuleHandleA(c.name), c.expected) << c.name;
}

TEST_F(ModulesTest, LoadingAgainCountsAReference) {
    HMODULE first = LoadLibraryA("Modules\\ZOMA.dll");
    // Another spelling of the same file: other case, a forward slash and no extension. It must
    // lead to the module already loaded, not to a second copy.
    HMODULE again = LoadLibraryA("modules/zoma");
    HMODULE byName = LoadLibraryA("ZOMA");
    EXPECT_EQ(first, again);
    EXPECT_EQ(first, byName);
    // Three loads, one ATTACH: only the first one runs DllMain.
    EXPECT_EQ(Log().size(), 1u);
    FreeLibrary(first);
    FreeLibrary(first);
    // Two of the three references are gone and the module must still be there; the third release
    // unloads it, and a fourth is refused.
    EXPECT_EQ(GetModuleHandleA("ZOMA"), first);
    FreeLibrary(first);
    EXPECT_EQ(GetModuleHandleA("ZOMA"), nullptr);
    EXPECT_FALSE(FreeLibrary(first));
}

TEST_F(ModulesTest, CopiesOfOneModuleAreSeparateModulesWithTheirOwnRuntime) {
    Install(WIN32_TEST_MODULE, "gauges/BQ52AfdsVC.gau");
    HMODULE panel = LoadLibraryA("gauges\\BQ52Afds.gau");
    HMODULE cockpit = LoadLibraryA("gauges\\BQ52AfdsVC.gau");
    ASSERT_NE(panel, cockpit);
    auto panelRand = reinterpret_cast<IntFunction>(GetProcAddress(panel, "TestModuleRand"));
    auto cockpitRand = reinterpret_cast<IntFunction>(GetProcAddress(cockpit, "TestModuleRand"));
    ASSERT_NE(panelRand, nullptr);
    ASSERT_NE(cockpitRand, nullptr);
    // Puts this executable's generator back to its start, whatever earlier tests have drawn from
    // it.
    crt_rand_reset();
    // Each generator starts from seed 1, and this executable's is a third.
    EXPECT_EQ(panelRand(), 41);
    EXPECT_EQ(panelRand(), 18467);
    // The panel's generator has already moved on by two numbers. If the copies shared one, this
    // would not be 41 again.
    EXPECT_EQ(cockpitRand(), 41);
    EXPECT_EQ(crt_rand(), 41);
}

TEST_F(ModulesTest, GetProcAddressFindsOnlyTheModulesOwnExports) {
    HMODULE module = LoadLibraryA("gauges\\BQ52Afds.gau");
    // libwin32 is loaded with the module but its functions are not the module's.
    EXPECT_EQ(GetProcAddress(module, "GetTickCount"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "Missing"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    // An export can be asked for by ordinal: the number travels in the pointer value itself, so
    // the name must not be read as a string here.
    auto third = reinterpret_cast<IntFunction>(GetProcAddress(module, MAKEINTRESOURCEA(3)));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third(), 3);
}

TEST_F(ModulesTest, MissingOrRefusingModulesFailCleanly) {
    EXPECT_EQ(LoadLibraryA("gauges\\Missing.gau"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
    // This file exists, unlike the one above, but is no loadable module, so the failure comes from
    // the loader and leaves a text in LastLoadError.
    Put("gauges/NotElf.gau", "MZ this is no shared object");
    EXPECT_EQ(LoadLibraryA("gauges\\NotElf.gau"), nullptr);
    EXPECT_FALSE(win32host::LastLoadError().empty());

    Install(WIN32_REFUSING_MODULE, "gauges/Refuses.gau");
    EXPECT_EQ(LoadLibraryA("gauges\\Refuses.gau"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
    // Windows tells a refusing DllMain to detach before it unloads the module.
    EXPECT_EQ(Log(), (std::vector<std::string>{"ATTACH", "DETACH"}));
    EXPECT_EQ(GetModuleHandleA("Refuses.gau"), nullptr);
}

TEST_F(ModulesTest, ModuleFileNameIsTheWindowsPathAndIsCutWithoutTerminator) {
    Install(WIN32_TEST_MODULE, "gauges/BQ52AfdsVC.gau");
    HMODULE module = LoadLibraryA("gauges\\BQ52AfdsVC.gau");
    ASSERT_NE(module, nullptr);
    const std::string expected = WindowsPath("gauges\\BQ52AfdsVC.gau");
    char name[MAX_PATH];
    EXPECT_EQ(GetModuleFileNameA(module, name, sizeof(name)), expected.size());
    EXPECT_STREQ(name, expected.c_str());

    char cut[12];
    std::memset(cut, '#', sizeof(cut));
    // Only 10 of the 12 bytes are offered, so the '#' at index 10 proves that nothing is written
    // past the limit, not even a terminator.
    EXPECT_EQ(GetModuleFileNameA(module, cut, 10), 10u);
    EXPECT_EQ(std::string(cut, 10), expected.substr(0, 10));
    EXPECT_EQ(cut[10], '#');
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    // Exactly one short of the terminator is cut as well.
    std::vector<char> tight(expected.size());
    // The result is the same number as for a full copy. A caller can tell a cut only by comparing
    // it with the size it passed: equal means cut.
    EXPECT_EQ(GetModuleFileNameA(module, tight.data(), static_cast<DWORD>(tight.size())), expected.size());

    // A null module stands for the program itself, which goes by the name FS9.exe in the root.
    EXPECT_EQ(GetModuleFileNameA(nullptr, name, sizeof(name)), WindowsPath("FS9.exe").size());
    EXPECT_STREQ(name, WindowsPath("FS9.exe").c_str());
    EXPECT_EQ(GetModuleHandleA(nullptr), GetModuleHandleA("fs9.exe"));
}

TEST_F(ModulesTest, RegisteredNamesAreFoundWithoutLoading) {
    // Registered with a null second argument, the name gets a handle although no file was loaded,
    // and look-ups of exports on it find nothing. Reset forgets the name.
    win32host::RegisterModuleName("ZOMA.dll", nullptr);
    HMODULE hub = GetModuleHandleA("zoma");
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(GetProcAddress(hub, "TestModuleValue"), nullptr);
    win32host::Reset();
    EXPECT_EQ(GetModuleHandleA("ZOMA"), nullptr);
}

TEST_F(ModulesTest, ResetUnloadsWhatIsStillLoaded) {
    // Left loaded on purpose, with no FreeLibrary, so that Reset has something to unload.
    ASSERT_NE(LoadLibraryA("Modules\\ZOMA.dll"), nullptr);
    win32host::Reset();
    EXPECT_EQ(GetModuleHandleA("ZOMA"), nullptr);
    // The log itself is cleared by the reset; the detach came before it.
    EXPECT_TRUE(Log().empty());
}

class ResourcesTest : public ModulesTest {
protected:
    void SetUp() override {
        ModulesTest::SetUp();
        module = LoadLibraryA("gauges\\BQ52Afds.gau");
        // A fatal failure in SetUp keeps the test body from running with a null module.
        ASSERT_NE(module, nullptr);
        // Resources lie in a folder named after the module file plus ".res", then one folder per
        // type, then one file per name. The extension is optional, as the next file shows. They
        // are put there after the load, so they have to be found at look-up time.
        Put("gauges/BQ52Afds.gau.res/WAVE/CAUTION.wav", "RIFFcaution");
        Put("gauges/BQ52Afds.gau.res/WAVE/click", "RIFFclick");
        // "BM" and 12 zero bytes make up the 14 bytes of a bitmap file header. The folder 2 is the
        // number of RT_BITMAP.
        Put("gauges/BQ52Afds.gau.res/2/4096.bmp", std::string("BM") + std::string(12, '\0') + "DIB");
    }
    std::string Bytes(HRSRC resource) {
        HGLOBAL loaded = LoadResource(module, resource);
        if (loaded == nullptr) return "<none>";
        return std::string(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, resource));
    }
    HMODULE module = nullptr;
};

TEST_F(ResourcesTest, FindsByTypeAndNameWithoutRegardToCase) {
    EXPECT_EQ(Bytes(FindResourceA(module, "caution", "WAVE")), "RIFFcaution");
    EXPECT_EQ(Bytes(FindResourceA(module, "CLICK", "Wave")), "RIFFclick");
    // Both spellings must give the same handle, not just equal bytes.
    EXPECT_EQ(FindResourceA(module, "CAUTION", "WAVE"), FindResourceA(module, "Caution", "wave"));
}

// The folders' listings are kept between look-ups; a resource that comes or goes
// after one is seen by the next.
TEST_F(ResourcesTest, AResourceAddedOrRemovedAfterALookUpIsSeen) {
    // This miss comes first on purpose: it makes sure that the folder has been listed before the
    // new file appears.
    EXPECT_EQ(FindResourceA(module, "WARNING", "WAVE"), nullptr);
    Put("gauges/BQ52Afds.gau.res/WAVE/WARNING.wav", "RIFFwarning");
    EXPECT_EQ(Bytes(FindResourceA(module, "WARNING", "WAVE")), "RIFFwarning");
    std::filesystem::remove(root / "gauges/BQ52Afds.gau.res/WAVE/click");
    EXPECT_EQ(FindResourceA(module, "CLICK", "WAVE"), nullptr);
}

TEST_F(ResourcesTest, BitmapsAreFoundByIdWithoutTheirFileHeader) {
    EXPECT_EQ(Bytes(FindResourceA(module, MAKEINTRESOURCEA(4096), RT_BITMAP)), "DIB");
    // The "#" form is the same numeric id written as text.
    EXPECT_EQ(Bytes(FindResourceA(module, "#4096", RT_BITMAP)), "DIB");
}

TEST_F(ResourcesTest, MissingOrEscapingNamesGiveNull) {
    EXPECT_EQ(FindResourceA(module, "SILENCE", "WAVE"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(FindResourceA(module, "CAUTION", "MIDI"), nullptr);
    // Two levels up from the WAVE folder is the folder of the module itself, so this name would
    // reach the .gau file if it were followed.
    EXPECT_EQ(FindResourceA(module, "..\\..\\BQ52Afds", "WAVE"), nullptr);
    EXPECT_EQ(FindResourceA(module, nullptr, "WAVE"), nullptr);
    // A handle that no look-up gave out must be refused.
    EXPECT_EQ(LoadResource(module, reinterpret_cast<HRSRC>(0x1234)), nullptr);
    EXPECT_EQ(SizeofResource(module, nullptr), 0u);
}

TEST_F(ResourcesTest, BytesStayUntilTheModuleIsFreed) {
    HRSRC resource = FindResourceA(module, "CAUTION", "WAVE");
    const void* bytes = LockResource(LoadResource(module, resource));
    // Changing the file does not change what was loaded.
    Put("gauges/BQ52Afds.gau.res/WAVE/CAUTION.wav", "changed");
    // The same address, not a fresh copy, so a pointer the caller already holds stays good.
    EXPECT_EQ(LockResource(LoadResource(module, resource)), bytes);
    EXPECT_EQ(Bytes(resource), "RIFFcaution");
}

TEST_F(ResourcesTest, PlayedSoundsAreLoggedByName) {
    // Drops the ATTACH that loading the module in SetUp has logged.
    win32host::ClearSounds();
    const void* click = LockResource(LoadResource(module, FindResourceA(module, "click", "WAVE")));
    PlaySoundA("CLICK", module, SND_RESOURCE | SND_ASYNC);
    // Here only a pointer is passed, yet the log still shows the name of the resource that it came
    // from.
    PlaySoundA(static_cast<LPCSTR>(click), nullptr, SND_MEMORY | SND_ASYNC);
    PlaySoundA("Sounds\\caution.WAV", nullptr, SND_FILENAME);
    sndPlaySoundA("C:\\x\\ALTLEVEL.wav", SND_ASYNC);
    PlaySoundA(nullptr, nullptr, 0);
    PlaySoundA("CLICK", module, SND_PURGE);
    // Names are logged in capitals without folder or extension. The null name and the purge play
    // nothing, so six calls leave four entries.
    EXPECT_EQ(Log(), (std::vector<std::string>{"CLICK", "CLICK", "CAUTION", "ALTLEVEL"}));
}

}  // namespace
