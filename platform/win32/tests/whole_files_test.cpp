/*
 * Checks that replacing a file either puts the complete new bytes in place or leaves the old file
 * as it was, with the reason in GetLastError and no temporary left behind. Tests prepare files
 * through the fixture, provoke failures with a small disk limit, file modes or missing folders,
 * and then look at the folder itself. Reading a whole file is tested for its size limit and for
 * leaving the caller's string alone on failure.
 */
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "fixture.h"
#include "win32/whole_files.h"

namespace {

class WholeFilesTest : public Win32Test {
protected:
    // Counts whatever lies directly in the folder, so a leftover temporary shows under any name.
    // The folder must exist, or the iterator throws.
    size_t Entries(const std::string& folder) {
        size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) count += entry.path().empty() ? 0 : 1;
        return count;
    }
};

TEST_F(WholeFilesTest, AReplacementTakesTheOldFilesPlaceAndLeavesNoTemporary) {
    Put("Aircraft/Seating.cfg", "old");
    const std::string bytes = "new and longer";
    // The path differs in case from the file on disk. It must still find that file and keep its
    // spelling, or the folder would end up with two entries.
    EXPECT_TRUE(win32file::ReplaceWholeFile(WindowsPath("AIRCRAFT\\seating.cfg").c_str(), bytes.data(), bytes.size()));
    EXPECT_EQ(Get("Aircraft/Seating.cfg"), bytes);
    EXPECT_EQ(Entries("Aircraft"), 1u);
    EXPECT_TRUE(win32file::ReplaceWholeFile(WindowsPath("Aircraft\\empty.txt").c_str(), "", 0));
    EXPECT_TRUE(Has("Aircraft/empty.txt"));
    EXPECT_EQ(Get("Aircraft/empty.txt"), "");
}

TEST_F(WholeFilesTest, AFailedReplacementLeavesTheOldFileWholeAndSaysWhy) {
    struct Case {
        const char* name;
        // Bytes the disk still accepts; -1 lifts the limit. With 4, the 16-byte text fails part
        // way through.
        long long diskBytes;
        bool readOnly;
        DWORD error;
    };
    const Case cases[] = {
        {"full disk", 4, false, ERROR_DISK_FULL},
        {"disk full before the first byte", 0, false, ERROR_DISK_FULL},
        {"read-only target", -1, true, ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        Put("Aircraft/Aircraft.cfg", "the user's file");
        // A POSIX rename depends on the folder's permissions, not on the mode of the file it
        // replaces, so the refusal has to come from a look at the target itself.
        if (c.readOnly) chmod((root / "Aircraft/Aircraft.cfg").c_str(), 0444);
        win32host::SetDiskSpace(c.diskBytes);
        const std::string bytes = "a whole new file";
        EXPECT_FALSE(win32file::ReplaceWholeFile(WindowsPath("Aircraft\\Aircraft.cfg").c_str(), bytes.data(),
                                                 bytes.size()))
            << c.name;
        // Read before the host and file calls below, which could change the last error.
        EXPECT_EQ(GetLastError(), c.error) << c.name;
        win32host::SetDiskSpace(-1);
        EXPECT_EQ(Get("Aircraft/Aircraft.cfg"), "the user's file") << c.name;
        EXPECT_EQ(Entries("Aircraft"), 1u) << c.name;
        // Writable again, so that a case added after the read-only one can still Put the file.
        chmod((root / "Aircraft/Aircraft.cfg").c_str(), 0644);
    }
    // A target that is a folder, and a folder that is not there.
    std::filesystem::create_directories(root / "Aircraft/panel.cfg");
    EXPECT_FALSE(win32file::ReplaceWholeFile(WindowsPath("Aircraft\\panel.cfg").c_str(), "x", 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(std::filesystem::is_directory(root / "Aircraft/panel.cfg"));
    EXPECT_FALSE(win32file::ReplaceWholeFile(WindowsPath("Missing\\x.cfg").c_str(), "x", 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // Just Aircraft.cfg and the folder panel.cfg: neither refusal left a temporary.
    EXPECT_EQ(Entries("Aircraft"), 2u);
}

TEST_F(WholeFilesTest, AStreamedReplacementKeepsTheWritersErrorThroughTheCleanUp) {
    Put("state.dat", "old state");
    win32file::Replacement replacement;
    ASSERT_TRUE(win32file::BeginReplacement(WindowsPath("state.dat").c_str(), &replacement));
    // The limit comes after BeginReplacement, so the temporary already exists and it is the 9-byte
    // write that fails.
    win32host::SetDiskSpace(2);
    DWORD written = 0;
    EXPECT_FALSE(WriteFile(replacement.file, "new state", 9, &written, nullptr));
    // Passing false gives up the replacement. Closing and deleting the temporary must not
    // overwrite the error that WriteFile set.
    EXPECT_FALSE(win32file::FinishReplacement(&replacement, false));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    EXPECT_EQ(Get("state.dat"), "old state");
    EXPECT_FALSE(Has("state.dat.tmp"));
}

TEST_F(WholeFilesTest, PuttingInPlaceRemovesTheTemporaryWhenTheTargetRefuses) {
    Put("navdata/KSEA.xml", "<Sid/>");
    Put("navdata/tempd.xml", "");
    chmod((root / "navdata/KSEA.xml").c_str(), 0444);
    // The first path is the finished temporary, the second the target. The temporary goes even
    // though the move failed.
    EXPECT_FALSE(win32file::PutInPlace(WindowsPath("navdata\\tempd.xml").c_str(), WindowsPath("navdata\\KSEA.xml").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(Get("navdata/KSEA.xml"), "<Sid/>");
    EXPECT_FALSE(Has("navdata/tempd.xml"));
}

TEST_F(WholeFilesTest, ReadingRefusesAFilePastItsLimitBeforeReadingIt) {
    Put("data/variables.txt", "12345678");
    std::string bytes = "kept";
    // The limit is inclusive: 8 bytes pass a limit of 8 and fail one of 7.
    EXPECT_TRUE(win32file::ReadWholeFile(WindowsPath("DATA\\variables.txt").c_str(), 8, &bytes));
    EXPECT_EQ(bytes, "12345678");
    bytes = "kept";
    EXPECT_FALSE(win32file::ReadWholeFile(WindowsPath("data\\variables.txt").c_str(), 7, &bytes));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_TOO_LARGE));
    EXPECT_EQ(bytes, "kept");
    // 3 GB, sparse: refused by its size alone.
    std::filesystem::resize_file(root / "data/variables.txt", 3ull << 30);
    EXPECT_FALSE(win32file::ReadWholeFile(WindowsPath("data\\variables.txt").c_str(), 1u << 20, &bytes));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_TOO_LARGE));
    EXPECT_FALSE(win32file::ReadWholeFile(WindowsPath("data\\none.txt").c_str(), 8, &bytes));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(bytes, "kept");
    Put("data/empty.txt", "");
    // An empty file is a success and clears the string, unlike the failures above, which keep it.
    EXPECT_TRUE(win32file::ReadWholeFile(WindowsPath("data\\empty.txt").c_str(), 8, &bytes));
    EXPECT_EQ(bytes, "");
}

}  // namespace
