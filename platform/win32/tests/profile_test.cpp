/*
 * Checks reading and writing of INI files through the private profile calls. Before each test the
 * fixture writes the same sample file, and small helpers turn the returned buffers into strings
 * and name lists. The write tests then compare the file's raw text, since the lines not written to
 * must stay as they were. The later tests make writes fail and demand that the old file survives
 * with no temporary beside it. The last two change files outside the profile calls, to show that a
 * kept parse is dropped in time.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

// The sample is also the expected text of the write tests, so its order counts: Negative has to
// stay the last key of the first [Options], and Units=Imperial the last line of all. The second
// [options] differs only in case and must never be the one that answers.
constexpr char kIni[] =
    "; options of the add-on\r\n"
    "[Options]\r\n"
    "  Units = Metric  \r\n"
    "Volume=80\r\n"
    "Name=\"  quoted  \"\r\n"
    "Empty=\r\n"
    "NoEquals\r\n"
    "Hex=0x1A\r\n"
    "Lead=12abc\r\n"
    "Negative=-5\r\n"
    "\r\n"
    "[ Panel ]\r\n"
    "Brightness=3\r\n"
    "[options]\r\n"
    "Units=Imperial\r\n";

class ProfileTest : public Win32Test {
protected:
    void SetUp() override {
        Win32Test::SetUp();
        // Stored in lower case but asked for in capitals through kFile, so each read by that name
        // also depends on a look-up that ignores case.
        Put("Aircraft/ZOMA_BQ53/options.ini", kIni);
    }
    // Cuts the string at the returned length, not at the terminator, and fills the buffer with '#'
    // first. A length that is too large then shows up as stray characters in the comparison.
    std::string Read(const char* section, const char* key, const char* fallback = "dflt", DWORD size = 256) {
        std::vector<char> buffer(size + 1, '#');
        const DWORD length = GetPrivateProfileStringA(section, key, fallback, buffer.data(), size, kFile);
        return std::string(buffer.data(), length);
    }
    // A double-NUL list as the names it holds.
    std::vector<std::string> List(const char* section, DWORD size = 256) {
        std::vector<char> buffer(size, '#');
        GetPrivateProfileStringA(section, nullptr, "", buffer.data(), size, kFile);
        std::vector<std::string> names;
        // Each step skips a name and its terminator, and an empty name ends the list. For
        // "Options", "Panel" the pointer moves by 8, then by 6, and stops on the second NUL.
        for (const char* p = buffer.data(); *p != '\0'; p += names.back().size() + 1) names.emplace_back(p);
        return names;
    }
    static constexpr const char* kFile = "Aircraft\\ZOMA_BQ53\\OPTIONS.INI";
};

TEST_F(ProfileTest, ReadsWithTheWindowsRules) {
    const struct {
        const char* section;
        const char* key;
        std::string expected;
    } cases[] = {
        {"Options", "Units", "Metric"},     // trimmed; the first [Options] holds
        {"OPTIONS", "units", "Metric"},     // without regard to case
        {" Options ", " Units ", "Metric"}, // the asked names are trimmed too
        {"Options", "Name", "  quoted  "},  // quotes removed, their inside kept
        {"Options", "Empty", ""},           // an empty value is a value
        {"Options", "NoEquals", "dflt"},    // a line without '=' is no key
        {"Options", "Missing", "dflt"},
        {"Panel", "Brightness", "3"},
        {"Missing", "Units", "dflt"},
        {"Options", "; options of the add-on", "dflt"},
    };
    // Runs through the buffer of 256, so no value here is cut.
    for (const auto& c : cases) EXPECT_EQ(Read(c.section, c.key), c.expected) << c.section << "/" << c.key;
}

TEST_F(ProfileTest, DefaultLosesTrailingBlanksOnlyAndNullMeansEmpty) {
    EXPECT_EQ(Read("Options", "Missing", "none  "), "none");
    // Blanks in front are part of the default and stay.
    EXPECT_EQ(Read("Options", "Missing", " EE_WC_PS_H001"), " EE_WC_PS_H001");
    EXPECT_EQ(Read("Options", "Missing", nullptr), "");
}

TEST_F(ProfileTest, MissingFileGivesTheDefault) {
    char buffer[16];
    // The result is the length of the default, 4, without the terminator.
    EXPECT_EQ(GetPrivateProfileStringA("Options", "Units", "dflt", buffer, sizeof(buffer), "none.ini"), 4u);
    EXPECT_STREQ(buffer, "dflt");
    EXPECT_EQ(GetPrivateProfileIntA("Options", "Volume", 7, "none.ini"), 7u);
    // A list of sections does not fall back on the default: "dflt" is passed, and the answer is
    // still empty.
    EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "dflt", buffer, sizeof(buffer), "none.ini"), 0u);
    EXPECT_EQ(buffer[0], '\0');
}

TEST_F(ProfileTest, ValueIsCutToTheBufferWithATerminator) {
    // Room for 4 means three characters and the terminator.
    EXPECT_EQ(Read("Options", "Units", "", 4), "Met");
    EXPECT_EQ(Read("Options", "Units", "", 1), "");
    char untouched = '#';
    // With a size of 0 there is no room even for a terminator, so the byte must stay as it was.
    EXPECT_EQ(GetPrivateProfileStringA("Options", "Units", "", &untouched, 0, kFile), 0u);
    EXPECT_EQ(untouched, '#');
}

TEST_F(ProfileTest, NullSectionListsSectionsAndNullKeyListsKeys) {
    EXPECT_EQ(List(nullptr), (std::vector<std::string>{"Options", "Panel"}));
    // Only keys of the first section are listed, and NoEquals is left out because it has no '='.
    EXPECT_EQ(List("options"), (std::vector<std::string>{"Units", "Volume", "Name", "Empty", "Hex", "Lead", "Negative"}));
    // Cut: the last name in part, and still two terminators.
    std::vector<char> buffer(12, '#');
    // The 12 bytes are 7 for "Options", a NUL, 2 for "Pa" and two more NULs. The result leaves out
    // the last two: 12 - 2 = 10.
    EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "", buffer.data(), 12, kFile), 10u);
    // The explicit length is needed, or the string would end at the first NUL.
    EXPECT_EQ(std::string(buffer.data(), 12), std::string("Options\0Pa\0\0", 12));
    // The first name fills the buffer to size - 1: nothing of the next fits.
    std::vector<char> exact(9, '#');
    // Seven letters and two terminators fill the 9 bytes, which again gives size - 2.
    EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "", exact.data(), 9, kFile), 7u);
    EXPECT_EQ(std::string(exact.data(), 9), std::string("Options\0\0", 9));
}

TEST_F(ProfileTest, IntReadsTheLeadingNumber) {
    // Reading stops at the first character that is no digit: "12abc" gives 12, and "0x1A" gives 0
    // because of the x. A value without digits, such as Metric, also gives 0 and not the default.
    // A negative number comes back wrapped in the unsigned result.
    const struct {
        const char* key;
        UINT expected;
    } cases[] = {
        {"Volume", 80}, {"Lead", 12}, {"Hex", 0}, {"Units", 0}, {"Negative", static_cast<UINT>(-5)},
        {"Empty", 99},  // empty value: the default
        {"Missing", 99},
    };
    for (const auto& c : cases) EXPECT_EQ(GetPrivateProfileIntA("Options", c.key, 99, kFile), c.expected) << c.key;
}

TEST_F(ProfileTest, RelativeNameWithoutFolderIsInTheRoot) {
    Put("FS9.CFG", "[Display]\r\nMode=1024x768\r\n");
    // The number ends at the x of "1024x768".
    EXPECT_EQ(GetPrivateProfileIntA("display", "MODE", 0, "fs9.cfg"), 1024u);
}

TEST_F(ProfileTest, WritingReplacesAValueAndKeepsTheOtherLines) {
    // Asked for as VOLUME, but the expected text keeps the key's own spelling and changes only the
    // value.
    EXPECT_TRUE(WritePrivateProfileStringA("options", "VOLUME", "55", kFile));
    std::string expected = kIni;
    expected.replace(expected.find("Volume=80"), 9, "Volume=55");
    EXPECT_EQ(Get("Aircraft/ZOMA_BQ53/options.ini"), expected);
    EXPECT_EQ(GetPrivateProfileIntA("Options", "Volume", 0, kFile), 55u);
}

TEST_F(ProfileTest, WritingANewKeyPutsItAtTheEndOfItsSection) {
    EXPECT_TRUE(WritePrivateProfileStringA("Options", "Seats", "2", kFile));
    const std::string text = Get("Aircraft/ZOMA_BQ53/options.ini");
    // The new line goes after the last key and before the blank line, so the gap in front of the
    // next section is kept.
    EXPECT_NE(text.find("Negative=-5\r\nSeats=2\r\n\r\n[ Panel ]"), std::string::npos) << text;
}

TEST_F(ProfileTest, WritingANewSectionAndFileCreatesThem) {
    EXPECT_TRUE(WritePrivateProfileStringA("Sound", "Master", "on", kFile));
    const std::string text = Get("Aircraft/ZOMA_BQ53/options.ini");
    // A new section is set off by a blank line when the file already has text; the new file below
    // starts directly with its section.
    const std::string tail = "Units=Imperial\r\n\r\n[Sound]\r\nMaster=on\r\n";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

    EXPECT_TRUE(WritePrivateProfileStringA("Fresh", "Key", "value", "new.ini"));
    EXPECT_EQ(Get("new.ini"), "[Fresh]\r\nKey=value\r\n");
}

TEST_F(ProfileTest, NullValueDeletesTheKeyAndNullKeyTheSection) {
    EXPECT_TRUE(WritePrivateProfileStringA("Options", "Volume", nullptr, kFile));
    EXPECT_EQ(Read("Options", "Volume"), "dflt");
    // Deleting one key must leave its neighbours alone.
    EXPECT_EQ(Read("Options", "Units"), "Metric");
    EXPECT_TRUE(WritePrivateProfileStringA("panel", nullptr, nullptr, kFile));
    EXPECT_EQ(List(nullptr), (std::vector<std::string>{"Options"}));
    EXPECT_EQ(Read("Options", "Units"), "Metric");
    // Deleting what is not there is no error and creates nothing.
    EXPECT_TRUE(WritePrivateProfileStringA("None", nullptr, nullptr, "absent.ini"));
    EXPECT_FALSE(Has("absent.ini"));
}

TEST_F(ProfileTest, AValueCannotStartAnotherLine) {
    EXPECT_TRUE(WritePrivateProfileStringA("Options", "Units", "SI\r\n[Injected]\r\nx=1", kFile));
    // The value ends at its first line break, so neither the section nor the key after it reaches
    // the file.
    EXPECT_EQ(Read("Options", "Units"), "SI");
    EXPECT_EQ(List(nullptr), (std::vector<std::string>{"Options", "Panel"}));
}

TEST_F(ProfileTest, AFileThatCannotBeReadIsNotReplacedByAWrite) {
    // The name leads to a folder: it opens, but every read fails.
    std::filesystem::create_directories(root / "Aircraft/folder");
    // A link and not the folder itself, because renaming a file over a link succeeds and replaces
    // it. If the write went on after the failed read, the link would be gone, and the checks below
    // would see it.
    std::filesystem::create_directory_symlink(root / "Aircraft/folder", root / "Aircraft/unreadable.ini");
    EXPECT_FALSE(WritePrivateProfileStringA("Options", "Units", "SI", "Aircraft\\unreadable.ini"));
    EXPECT_TRUE(std::filesystem::is_symlink(root / "Aircraft/unreadable.ini"));
    // Deleting a section takes the same care: it too must read the old text first.
    EXPECT_FALSE(WritePrivateProfileStringA("Options", nullptr, nullptr, "Aircraft\\unreadable.ini"));
    EXPECT_TRUE(std::filesystem::is_symlink(root / "Aircraft/unreadable.ini"));
}

TEST_F(ProfileTest, FailedWriteLeavesNoFileBehind) {
    // The target is a folder, so the rename over it fails.
    std::filesystem::create_directories(root / "Aircraft/taken.ini");
    EXPECT_FALSE(WritePrivateProfileStringA("Options", "Units", "SI", "Aircraft\\taken.ini"));
    // Counts what lies in the folder, so a temporary left by the failed write would make it three.
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root / "Aircraft")) entries += entry.path().empty() ? 0 : 1;
    EXPECT_EQ(entries, 2u);  // ZOMA_BQ53 and taken.ini, no temporary
    // A missing folder is reported and not created.
    EXPECT_FALSE(WritePrivateProfileStringA("Options", "Units", "SI", "NoFolder\\x.ini"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // Reading takes a null section as a request for a list, but a write needs to be told where to
    // go.
    EXPECT_FALSE(WritePrivateProfileStringA(nullptr, "Units", "SI", kFile));
}

TEST_F(ProfileTest, AFullDiskRefusesTheWriteAndLeavesTheFileWhole) {
    const std::string before = Get("Aircraft/ZOMA_BQ53/options.ini");
    // With 0 bytes nothing can be written; with 10 the write can start but not finish. Both must
    // end the same way.
    for (long long bytes : {0LL, 10LL}) {
        win32host::SetDiskSpace(bytes);
        EXPECT_FALSE(WritePrivateProfileStringA("Options", "Units", "SI", kFile)) << bytes;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL)) << bytes;
        // Lifts the limit again, so that the next round starts afresh.
        win32host::SetDiskSpace(-1);
        EXPECT_EQ(Get("Aircraft/ZOMA_BQ53/options.ini"), before) << bytes;
        // The kept parse must not have taken on the refused value either.
        EXPECT_EQ(Read("Options", "Units"), "Metric") << bytes;
    }
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root / "Aircraft/ZOMA_BQ53")) {
        entries += entry.path().empty() ? 0 : 1;
    }
    EXPECT_EQ(entries, 1u);  // no temporary
    win32host::SetDiskSpace(1000);
    // With enough space the same write goes through, so it was the limit that stopped the others.
    EXPECT_TRUE(WritePrivateProfileStringA("Options", "Units", "SI", kFile));
}

TEST_F(ProfileTest, AReadOnlyFileIsReadButNotWritten) {
    const std::string before = Get("Aircraft/ZOMA_BQ53/options.ini");
    // Replacing a file by a rename needs rights on its folder only, so the file's own mode has to
    // be looked at before the write.
    chmod((root / "Aircraft/ZOMA_BQ53/options.ini").c_str(), 0444);
    EXPECT_FALSE(WritePrivateProfileStringA("Options", "Units", "SI", kFile));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(WritePrivateProfileStringA("Panel", nullptr, nullptr, kFile));
    EXPECT_EQ(Get("Aircraft/ZOMA_BQ53/options.ini"), before);
    EXPECT_EQ(Read("Options", "Units"), "Metric");
}

TEST_F(ProfileTest, AFileFarPastTheSizeOfAnIniIsNeitherReadNorReplaced) {
    Put("Aircraft/huge.ini", "[Options]\r\nUnits=Metric\r\n");
    // 3 GB, sparse.
    std::filesystem::resize_file(root / "Aircraft/huge.ini", 3ull << 30);
    char buffer[16];
    EXPECT_EQ(GetPrivateProfileStringA("Options", "Units", "dflt", buffer, sizeof(buffer), "Aircraft\\huge.ini"), 4u);
    EXPECT_STREQ(buffer, "dflt");
    EXPECT_EQ(GetPrivateProfileIntA("Options", "Units", 7, "Aircraft\\huge.ini"), 7u);
    EXPECT_FALSE(WritePrivateProfileStringA("Options", "Units", "SI", "Aircraft\\huge.ini"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_TOO_LARGE));
    // The file has kept its full length, so the refused write did not put a shorter one in its
    // place.
    EXPECT_EQ(std::filesystem::file_size(root / "Aircraft/huge.ini"), 3ull << 30);
}

// Parsed files are kept; a change the layer did not make must still show at once,
// however coarse the file system's clock (same size, same second).
TEST_F(ProfileTest, AFileChangedBehindTheLayersBackIsReadAnew) {
    // This first read makes the layer parse and keep the file; without it the later reads would
    // prove nothing.
    EXPECT_EQ(Read("Options", "Units"), "Metric");
    std::string text = kIni;
    // Both words have six letters, so the size of the file does not give the change away.
    text.replace(text.find("Metric"), 6, "Normal");
    std::ofstream(root / "Aircraft/ZOMA_BQ53/options.ini", std::ios::binary | std::ios::trunc) << text;
    EXPECT_EQ(Read("Options", "Units"), "Normal");
    // Now the change comes through the file calls of the layer itself, which must not leave an old
    // parse behind either.
    HANDLE file = CreateFileA(kFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    const std::string replaced = "[Options]\r\nUnits=SI\r\n";
    EXPECT_TRUE(WriteFile(file, replaced.data(), static_cast<DWORD>(replaced.size()), &written, nullptr));
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(Read("Options", "Units"), "SI");
    EXPECT_TRUE(DeleteFileA(kFile));
    EXPECT_EQ(Read("Options", "Units"), "dflt");
}

// A file named as it exists is answered from its parse until the kernel tells of a
// change, whoever made it: another process writing it in place or renaming a file
// over it, or a folder of its path moved away with another put in its place.
TEST_F(ProfileTest, AChangeByAnotherProcessOrToAFolderOfItsPathIsReadAnew) {
    // Spelled just as on disk, unlike kFile, since this test is about names that need no search.
    const std::string file = WindowsPath("Aircraft\\ZOMA_BQ53\\options.ini");
    auto units = [&file] {
        char buffer[32];
        GetPrivateProfileStringA("Options", "Units", "dflt", buffer, sizeof(buffer), file.c_str());
        return std::string(buffer);
    };
    // Runs the change in a forked child and waits for it, so it is complete before the next read.
    // The child leaves by _exit, which skips the exit handlers and buffered output it has
    // inherited from the test.
    auto inAnotherProcess = [](const std::function<void()>& change) {
        const pid_t child = fork();
        if (child == 0) {
            change();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    };
    const std::filesystem::path onDisk = root / "Aircraft/ZOMA_BQ53/options.ini";
    EXPECT_EQ(units(), "Metric");
    std::string text = kIni;
    text.replace(text.find("Metric"), 6, "Normal");
    // Opening for both reading and writing does not truncate, so the same file is overwritten in
    // place with text of the same length.
    inAnotherProcess([&] { std::ofstream(onDisk, std::ios::binary | std::ios::in | std::ios::out) << text; });
    EXPECT_EQ(units(), "Normal");
    inAnotherProcess([&] {
        std::ofstream(root / "Aircraft/ZOMA_BQ53/new.ini", std::ios::binary) << "[Options]\r\nUnits=Ratios\r\n";
        // Here the name comes to stand for another file, while the old one is never written to.
        std::filesystem::rename(root / "Aircraft/ZOMA_BQ53/new.ini", onDisk);
    });
    EXPECT_EQ(units(), "Ratios");
    // The file itself is not touched, only a folder above it; a watch on the file or its own
    // folder alone could miss this.
    std::filesystem::rename(root / "Aircraft", root / "Moved");
    Put("Aircraft/ZOMA_BQ53/options.ini", "[Options]\r\nUnits=Placed\r\n");
    EXPECT_EQ(units(), "Placed");
    EXPECT_TRUE(WritePrivateProfileStringA("Options", "Units", "Written", file.c_str()));
    EXPECT_EQ(units(), "Written");
    // The write has gone to the file now at that path, and its text holds nothing of the sample
    // that moved away.
    EXPECT_EQ(Get("Aircraft/ZOMA_BQ53/options.ini"), "[Options]\r\nUnits=Written\r\n");
}

}  // namespace
