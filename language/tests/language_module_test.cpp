// The built module as the simulator loads it beside the hub stand-in: what it
// writes into the hub's language record, and the texts the hub then finds in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gaugekit/records/language_record.h"
#include "hub/hub_control.h"
#include "panel/gauges.h"
#include "tables.h"
#include "win32/host.h"

namespace {

namespace fs = std::filesystem;

// One simulator folder for the whole run, copied from the build's: a module once
// loaded from a path stays mapped (C++ modules carry unique symbols), and a
// second copy of the hub would let the language module bind to the first.
const fs::path& TestRoot() {
    // The static is built at the first call and destroyed when the process ends, so the tests
    // share one folder and whatever a test adds to it has to be removed again.
    static const struct Folder {
        fs::path path;
        Folder() {
            // mkdtemp overwrites the six X's in this buffer with the name it made, so the string
            // must be writable and is the real path afterwards.
            std::string pattern = (fs::temp_directory_path() / "language.XXXXXX").string();
            if (mkdtemp(pattern.data()) == nullptr) return;
            path = pattern;
            const char* simroot = std::getenv("SIMROOT");
            fs::create_directories(path / "Modules");
            // The .res item is a folder of resource files, hence the recursive copy. Copy errors
            // are not reported here; a missing language module is reported by SetUp, a missing hub
            // by LoadHub.
            for (const char* name : {"ZOMA.dll", "ZOMAFrench.dll", "ZOMAFrench.dll.res"}) {
                std::error_code error;
                fs::copy(fs::path(simroot != nullptr ? simroot : "") / "Modules" / name, path / "Modules" / name,
                         fs::copy_options::recursive, error);
            }
        }
        ~Folder() {
            std::error_code ignored;
            // An empty path means no folder was made and there is nothing to remove. The
            // error_code form keeps a failed removal from throwing out of the destructor.
            if (!path.empty()) fs::remove_all(path, ignored);
        }
    } folder;
    return folder.path;
}

// Each test gets a new fixture with null handles and loads the modules itself, because some need
// the hub alone or must change its record before the language module arrives.
class LanguageModule : public ::testing::Test {
protected:
    void SetUp() override {
        win32host::Reset();
        root = TestRoot();
        ASSERT_TRUE(fs::exists(root / "Modules" / "ZOMAFrench.dll")) << "SIMROOT names no built simulator folder";
        // The modules are loaded by names relative to the simulator folder, so the current
        // directory must be the test's copy before LoadHub or LoadBoth runs.
        win32host::SetCurrentDirectory(root.string());
    }
    void TearDown() override {
        win32host::Reset();
        std::error_code ignored;
        // The settings file would otherwise stay in the shared folder and choose the language for
        // later tests.
        fs::remove(root / "Modules" / "ZOMA.ini", ignored);
    }

    void LoadHub() {
        hubModule = LoadLibraryA("Modules\\ZOMA.dll");
        ASSERT_NE(hubModule, nullptr) << win32host::LastLoadError();
        // The symbol is the hub's pointer variable, not the record, hence the two stars. A test
        // can follow it to the current record or set the pointer itself to null.
        recordPointer = reinterpret_cast<LanguageRecord**>(GetProcAddress(hubModule, LANGUAGE_RECORD_SYMBOL));
        ASSERT_NE(recordPointer, nullptr);
        auto getControl = reinterpret_cast<HubGetControlFn>(
            reinterpret_cast<void (*)()>(GetProcAddress(hubModule, HUB_CONTROL_SYMBOL)));
        ASSERT_NE(getControl, nullptr);
        hub = getControl();
    }
    // The hub has to come first, since the language module writes into the hub's record while it
    // is being loaded.
    void LoadBoth() {
        LoadHub();
        languageModule = LoadLibraryA("Modules\\ZOMAFrench.dll");
        ASSERT_NE(languageModule, nullptr) << win32host::LastLoadError();
    }
    std::string Text(int32_t language, uint32_t id, int32_t size = 1024) {
        hub->setLanguage(language);
        // Filling with 'x' makes a missing terminator visible; a zeroed buffer would hide it.
        std::vector<char> buffer(static_cast<size_t>(size), 'x');
        const int32_t count = hub->loadText(id, buffer.data(), size);
        // The count leaves out the terminator, so it indexes the terminating byte and can be at
        // most size - 1. The new language stays set after the call.
        EXPECT_EQ(buffer[static_cast<size_t>(count)], '\0');
        return std::string(buffer.data(), static_cast<size_t>(count));
    }

    fs::path root;
    HMODULE hubModule = nullptr;
    HMODULE languageModule = nullptr;
    LanguageRecord** recordPointer = nullptr;
    const HubControl* hub = nullptr;
};

TEST_F(LanguageModule, LoadingPublishesTheHandleWithNumberZeroAndUnloadingWithdrawsBoth) {
    LoadHub();
    **recordPointer = {7, reinterpret_cast<HMODULE>(0x1234)};
    languageModule = LoadLibraryA("Modules\\ZOMAFrench.dll");
    ASSERT_NE(languageModule, nullptr) << win32host::LastLoadError();
    // The record held 7 and a made-up handle before loading, so the real handle and the 0 can only
    // have been written by the load.
    EXPECT_EQ((*recordPointer)->languageModule, languageModule);
    EXPECT_EQ((*recordPointer)->number, 0);
    // Thread attach and detach change nothing and succeed.
    auto entry = reinterpret_cast<DLLMAIN>(reinterpret_cast<void (*)()>(GetProcAddress(languageModule, "DllMain")));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry(languageModule, DLL_THREAD_ATTACH, nullptr), TRUE);
    EXPECT_EQ(entry(languageModule, DLL_THREAD_DETACH, nullptr), TRUE);
    EXPECT_EQ((*recordPointer)->languageModule, languageModule);
    (*recordPointer)->number = 5;
    // The number was set to 5 just before, so the 0 found below shows that unloading resets it and
    // does not merely leave the load's value.
    ASSERT_TRUE(FreeLibrary(languageModule));
    EXPECT_EQ((*recordPointer)->languageModule, nullptr);
    EXPECT_EQ((*recordPointer)->number, 0);
}

TEST_F(LanguageModule, AHubWithoutARecordIsLeftAloneAndTheModuleStillLoads) {
    LoadHub();
    LanguageRecord* record = *recordPointer;
    *record = {7, reinterpret_cast<HMODULE>(0x1234)};
    *recordPointer = nullptr;
    languageModule = LoadLibraryA("Modules\\ZOMAFrench.dll");
    EXPECT_NE(languageModule, nullptr) << win32host::LastLoadError();
    // The module is unloaded while the hub's pointer is still null, so both loading and unloading
    // must cope with it.
    EXPECT_TRUE(FreeLibrary(languageModule));
    *recordPointer = record;
    // The old values are still there, so nothing was written through an earlier address of the
    // record either.
    EXPECT_EQ(record->number, 7);
    EXPECT_EQ(record->languageModule, reinterpret_cast<HMODULE>(0x1234));
}

TEST_F(LanguageModule, ItIsASimulatorModuleWithoutGauges) {
    LoadBoth();
    const auto* linkage = reinterpret_cast<const GAUGESLINKAGE*>(GetProcAddress(languageModule, LINKAGE_SYMBOL));
    const auto* imports = reinterpret_cast<const IMPORTSTABLE*>(GetProcAddress(languageModule, IMPORT_TABLE_SYMBOL));
    ASSERT_NE(linkage, nullptr);
    ASSERT_NE(imports, nullptr);
    EXPECT_EQ(linkage->ModuleID, 0x13u);
    ASSERT_NE(linkage->ModuleInit, nullptr);
    ASSERT_NE(linkage->ModuleDeinit, nullptr);
    // Both functions are called once to show they can run with nothing set up for gauges; the
    // header fields are compared afterwards.
    linkage->ModuleInit();
    linkage->ModuleDeinit();
    EXPECT_EQ(linkage->ModuleFlags, 0u);
    EXPECT_EQ(linkage->ModulePriority, 0u);
    EXPECT_EQ(linkage->ModuleVersion, 0x900u);
    // A null first pointer ends the gauge list at once, which is what makes this a module without
    // gauges.
    EXPECT_EQ(linkage->gauge_header_ptr[0], nullptr);
    EXPECT_EQ(imports->PANELSentry.fnID, 0x0Fu);
    EXPECT_EQ(imports->PANELSentry.fnptr, nullptr);
    // An entry with id 0 and no pointer closes the import table after the single PANELS entry.
    EXPECT_EQ(imports->nullentry.fnID, 0u);
    EXPECT_EQ(imports->nullentry.fnptr, nullptr);
}

TEST_F(LanguageModule, TheHubFindsItsTextsByLanguageAndIdInCodePage1252) {
    LoadBoth();
    // Windows keeps string resources in blocks of 16, numbered id / 16 + 1: text 232 is in block
    // 15 at place 8, and 4000 would be in block 251. Some literals are split because a hex escape
    // takes every hex digit that follows, so \xE9 written directly before "connection" would
    // swallow the c.
    const struct {
        int32_t language;
        uint32_t id;
        const char* text;
    } cases[] = {
        {1036, 232, "Tourner \xE0 gauche (%d\xB0)"},  // French: no table of its own, the neutral one
        {1031, 232, "Links drehen (%d\xB0)"},
        {1033, 232, "Turn to the left (%d\xB0)"},
        {1036, 417, "Annonce des altitudes G&WPS"},
        {1031, 417, "&GPWS H\xF6hen" "ansagen"},
        {1036, 1001, "Barre de d\xE9" "connection"},
        {1031, 1405, "Erlaubnis f\xFCr den Pushback ?"},
        {1036, 1405, "Pr\xEAt pour le pushback, monsieur ?"},
        {1036, 209, "     Release 1.2.1"},
        {1031, 209, "     Release 1.2.0"},
        {1033, 80, "\n\nDon't open the doors when the cabin in pressurized !"},
        {1031, 642, "Anpassen"},
        {1033, 642, "Customize"},
        {1036, 642, ""},                              // the neutral table has no 642
        {1040, 234, "Tourner \xE0 droite (%d\xB0)"},  // Italian: no table, the neutral one
        {2057, 234, "Tourner \xE0 droite (%d\xB0)"},  // British English: neutral before US English
        {3079, 102, "CORVANE : CONTROLES - AFFECTATIONS"},  // Austrian German: neutral before German
        {1033, 25, ""},                               // no such id in any table
        {1033, 4000, ""},                             // no such block
    };
    // A text that is not found comes back as count 0 and an empty string, so the missing cases
    // need no separate check.
    for (const auto& c : cases) EXPECT_EQ(Text(c.language, c.id), c.text) << c.language << " " << c.id;
}

TEST_F(LanguageModule, TheHubFillsItsNumbersAndNamesTheAssignmentWords) {
    LoadBoth();
    char text[256];
    hub->setLanguage(1031);
    hub->loadFilledText(668, 3, text, sizeof(text));
    EXPECT_STREQ(text, "Derzeit sind in diesem Flug 3 Ausfall/Ausf\xE4lle aktiv.");
    hub->setLanguage(1036);
    hub->loadFilledText(232, 25, text, sizeof(text));
    EXPECT_STREQ(text, "Tourner \xE0 gauche (25\xB0)");
    hub->setLanguage(1033);
    // The sign is part of the number put in, so -12 appears as it is.
    hub->loadFilledText(668, -12, text, sizeof(text));
    EXPECT_STREQ(text, "Currently -12 failure(s) are active in this flight.");
    hub->loadFilledText(1, 9, text, sizeof(text));  // a text without "%d" stays as it is
    EXPECT_STREQ(text, "&Quick tips ...");

    // A key assignment record has 193 words, 0 to 192, so 189 is a real word without a name while
    // -1 lies outside; both give an empty text. Word 0 in French gives the same text as id 1001
    // above.
    const struct {
        int32_t language;
        int32_t word;
        const char* name;
    } names[] = {
        {1036, 0, "Barre de d\xE9" "connection"},
        {1031, 0, "AutoPilot Disconnect Bar (cycle)"},
        {1036, 21, "Maintien r\xE9gime moteur (N1)"},
        {1033, 188, "F/O Right RDMI Switch"},
        {1031, 173, "Navigationslichter"},
        {1033, 189, ""},  // the brake and trim words have no name
        {1033, -1, ""},
    };
    for (const auto& n : names) {
        hub->setLanguage(n.language);
        // The buffer is not cleared between rounds, so an unnamed word must write an empty text or
        // the name before it would still be there.
        hub->assignmentName(n.word, text, sizeof(text));
        EXPECT_STREQ(text, n.name) << n.language << " " << n.word;
    }
}

// A translation that slipped in another conversion is shown as it stands: the
// hub never hands a text to a formatting function.
TEST_F(LanguageModule, TheHubFillsOnlyPercentDAndLeavesOtherConversionsAlone) {
    // Block 301 (ids 4800..4815), text 4800, written as the resource compiler would.
    const std::u16string stray = u"%s %n %d%% %x %d";
    // A block is 16 strings, each a 16-bit length followed by that many UTF-16 units, low byte
    // first. This text has 16 units, so its length is the byte 16 and then a zero. As 4800 / 16 is
    // 300 with nothing left over, it is the first string of block 301.
    std::string block(1, static_cast<char>(stray.size()));
    block += '\0';
    // Taking only the low byte of each unit works because the text is plain ASCII; the high byte
    // is then zero.
    for (char16_t unit : stray) block += {static_cast<char>(unit), '\0'};
    // Thirty zero bytes are fifteen lengths of zero, the empty strings 4801 to 4815 that complete
    // the block.
    block += std::string(30, '\0');
    // The path is resource type, block and language: 6 is the string type and 1033 US English.
    fs::create_directories(root / "Modules/ZOMAFrench.dll.res/6/301");
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // modules are loaded.
    std::ofstream(root / "Modules/ZOMAFrench.dll.res/6/301/1033", std::ios::binary) << block;
    LoadBoth();
    char text[64];
    hub->setLanguage(1033);
    hub->loadFilledText(4800, 42, text, sizeof(text));
    // Both %d are replaced, while %s, %n and %x stay. The doubled percent sign is not reduced to
    // one, as a printf call would do.
    EXPECT_STREQ(text, "%s %n 42%% %x 42");
    hub->showMessage(4800, 7);
    ASSERT_EQ(win32host::MessageBoxes().size(), 1u);
    EXPECT_EQ(win32host::MessageBoxes()[0].text, "%s %n 7%% %x 7");
    std::error_code ignored;
    // The folder is shared, so the extra block is taken out again before other tests load texts.
    fs::remove_all(root / "Modules/ZOMAFrench.dll.res/6/301", ignored);
}

TEST_F(LanguageModule, TheHubShowsItsWarningsInItsLanguage) {
    LoadBoth();
    hub->setLanguage(1031);
    hub->showMessage(668, 2);
    hub->setLanguage(1036);
    hub->showMessage(83, 0);
    // Each box holds the text in the language set when it was shown, so the later switch to French
    // does not touch the German one. Text 83 has no %d and its number 0 goes unused.
    const auto& boxes = win32host::MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Derzeit sind in diesem Flug 2 Ausfall/Ausf\xE4lle aktiv.");
    EXPECT_EQ(boxes[1].text, "\n\nLa prochaine fois, v\xE9rifiez et r\xE9parez toutes les pannes avant le d\xE9" "collage !");
}

TEST_F(LanguageModule, ALongTextIsCutToTheCallersBufferAndTerminated) {
    LoadBoth();
    // A size of 8 leaves room for seven characters and the terminator; a size of 1 holds the
    // terminator alone.
    EXPECT_EQ(Text(1036, 1405, 8), "Pr\xEAt po");
    EXPECT_EQ(Text(1036, 1405, 1), "");
    char text[8];
    hub->setLanguage(1033);
    // The result is the length after the cut, 7, not the length the text would need. The cut falls
    // inside "Currently", before the place of the number.
    EXPECT_EQ(hub->loadFilledText(668, 123456, text, sizeof(text)), 7);
    EXPECT_STREQ(text, "Current");
    EXPECT_EQ(hub->assignmentName(0, text, sizeof(text)), 7);
    EXPECT_STREQ(text, "AutoPil");
}

TEST_F(LanguageModule, TheHubsSettingsFileChoosesItsLanguage) {
    // The file is written before the hub is loaded, so its language is there whenever the hub
    // reads it.
    std::ofstream(root / "Modules" / "ZOMA.ini") << "[Preferences]\r\nLanguage=1031\r\n";
    LoadBoth();
    char text[64];
    // loadText is called directly because the Text helper would set a language and hide what the
    // file chose.
    hub->loadText(232, text, sizeof(text));
    EXPECT_STREQ(text, "Links drehen (%d\xB0)");
    // The simulator's own thread locale is left as it was.
    EXPECT_EQ(GetThreadLocale(), 0x409u);
}

TEST_F(LanguageModule, WithoutALanguageModuleTheHubHasNoTexts) {
    LoadHub();
    // Text also checks the terminator, so a hub on its own still leaves a valid empty string in
    // the caller's buffer.
    EXPECT_EQ(Text(1033, 232), "");
}

// Every text of every table, as the hub loads it: the whole text, and nothing the
// code page lacks (which would come out as '?').
TEST_F(LanguageModule, EveryTextLoadsWholeInItsLanguage) {
    LoadBoth();
    const struct {
        const char* file;
        int32_t language;
    } tables[] = {{"french.txt", 1036}, {"german.txt", 1031}, {"english.txt", 1033}};
    for (const auto& t : tables) {
        const LanguageTable table = ReadTable(t.file);
        // An empty table would make the loop below pass without comparing one text.
        ASSERT_FALSE(table.texts.empty()) << t.file;
        for (const auto& [id, text] : table.texts) {
            const std::string loaded = Text(t.language, id);
            // Code page 1252 uses one byte per character, so the loaded length must equal the
            // table's number of UTF-16 units. The helper's buffer of 1024 bytes leaves room for
            // 1023.
            EXPECT_EQ(loaded.size(), text.size()) << t.file << " " << id;
            // The counts are compared, not required to be zero, because some texts contain a real
            // question mark, such as the French pushback question; only an additional one points
            // to a lost character.
            EXPECT_EQ(std::count(loaded.begin(), loaded.end(), '?'), std::count(text.begin(), text.end(), u'?'))
                << t.file << " " << id;
        }
    }
}

}  // namespace
