/*
 * Pins down how the Win32 path, file and mapping calls and the crt_fopen text streams behave over
 * a host folder whose names are case-sensitive. The fixture makes an empty root and sets it as the
 * current directory, so relative names land there. Tests plant raw bytes with Put, act through the
 * Win32 or crt calls, then inspect the disk with Get and Has, which use exact host names and do no
 * case matching or newline translation. GetLastError is read straight after the call it belongs
 * to, because a later call may overwrite it.
 */
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "fixture.h"
#include "win32/crt.h"

namespace {

class PathsTest : public Win32Test {};

TEST_F(PathsTest, CurrentDirectoryIsTheRootAndTooSmallABufferGetsTheSizeNeeded) {
    char buffer[MAX_PATH];
    const std::string expected = root.string();
    // On success the result is the length without the terminator; when the buffer is too small it
    // is the size needed with the terminator, hence the + 1 below, and the buffer keeps its old
    // text.
    EXPECT_EQ(GetCurrentDirectoryA(sizeof(buffer), buffer), expected.size());
    EXPECT_STREQ(buffer, expected.c_str());
    char small[4] = "abc";
    EXPECT_EQ(GetCurrentDirectoryA(sizeof(small), small), expected.size() + 1);
    EXPECT_STREQ(small, "abc");
}

TEST_F(PathsTest, ResolvesComponentsWithoutRegardToCase) {
    Put("Corvane/navdata/wpNavAPT.txt", "");
    const std::string expected = (root / "Corvane/navdata/wpNavAPT.txt").string();
    const char* cases[] = {
        "\\Corvane\\navdata\\wpNavAPT.txt",  // appended to the current directory below
        "\\CORVANE\\NAVDATA\\WPNAVAPT.TXT",
        "\\corvane/NavData\\.\\x\\..\\wpnavapt.txt",
    };
    // The third tail mixes both slashes and passes through a folder "x" that was never created, so
    // "x\.." has to cancel out without x being found on disk.
    for (const char* tail : cases) {
        EXPECT_EQ(win32host::ResolvePath(root.string() + tail), expected) << tail;
    }
    EXPECT_EQ(win32host::ResolvePath("corvane\\NAVDATA\\WpNavApt.txt"), expected);
    // A drive prefix in front of an absolute host path is dropped, and the rest resolves as usual.
    EXPECT_EQ(win32host::ResolvePath("C:" + root.string() + "\\corvane\\navdata\\WPNAVAPT.txt"), expected);
}

TEST_F(PathsTest, MissingComponentsAreKeptAsGiven) {
    Put("Corvane/x", "");
    // The existing folder takes its on-disk spelling, "Corvane", while the parts with no match
    // keep the caller's, so a file created there gets the name that was asked for.
    EXPECT_EQ(win32host::ResolvePath("CORVANE\\New\\File.TXT"), (root / "Corvane/New/File.TXT").string());
}

TEST_F(PathsTest, ExactNameWinsOverOtherCases) {
    // Needs a case-sensitive host file system; elsewhere the second Put would overwrite the first
    // file.
    Put("data/Route.txt", "upper");
    Put("data/route.txt", "lower");
    EXPECT_EQ(win32host::ResolvePath("data\\route.txt"), (root / "data/route.txt").string());
    EXPECT_EQ(win32host::ResolvePath("data\\Route.txt"), (root / "data/Route.txt").string());
    // Neither matches exactly: the first in byte order, every time.
    EXPECT_EQ(win32host::ResolvePath("data\\ROUTE.TXT"), (root / "data/Route.txt").string());
}

// Helpers over raw handles, shared with the mapping tests. Open returns the handle unchecked,
// since many tests expect it to be INVALID_HANDLE_VALUE.
class FilesTest : public Win32Test {
protected:
    HANDLE Open(const char* name, DWORD access, DWORD creation) {
        return CreateFileA(name, access, FILE_SHARE_READ, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    // Reads from the current file pointer, at most 256 bytes in one call, so it suits the short
    // files here. At the end of the file the read still succeeds with a count of 0, which gives an
    // empty string.
    std::string ReadAll(HANDLE file) {
        char buffer[256];
        DWORD read = 0;
        EXPECT_TRUE(ReadFile(file, buffer, sizeof(buffer), &read, nullptr));
        return std::string(buffer, read);
    }
    void Write(HANDLE file, const std::string& bytes) {
        DWORD written = 0;
        EXPECT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
        EXPECT_EQ(written, bytes.size());
    }
};

TEST_F(FilesTest, CreatesWritesAndReadsBackInBinary) {
    HANDLE file = Open("FMC\\state.bin", GENERIC_WRITE, CREATE_ALWAYS);
    EXPECT_EQ(file, INVALID_HANDLE_VALUE);
    // A missing folder is reported as ERROR_PATH_NOT_FOUND, even though CREATE_ALWAYS could have
    // made the file itself.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    ASSERT_TRUE(CreateDirectoryA("FMC", nullptr));
    EXPECT_FALSE(CreateDirectoryA("fmc", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));

    file = Open("fmc\\STATE.bin", GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The length is explicit because of the embedded zero byte: 4 + 2 + 2 + 3 = 11. The literal is
    // split because the 'e' of "end" is a hex digit and would otherwise join the \x01 escape.
    const std::string bytes("line\r\n\x00\x01" "end", 11);
    Write(file, bytes);
    EXPECT_TRUE(CloseHandle(file));
    // The folder keeps the spelling it was created with, FMC, and the new file takes the one
    // passed to Open, STATE.bin.
    EXPECT_EQ(Get("FMC/STATE.bin"), bytes);

    file = Open(WindowsPath("FMC\\state.BIN").c_str(), GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileSize(file, nullptr), 11u);
    EXPECT_EQ(ReadAll(file), bytes);
    EXPECT_EQ(ReadAll(file), "");
    // Offset 4 is just past "line", so the next read starts at the CR LF. From the end, 11 - 3 = 8
    // is where "end" starts.
    EXPECT_EQ(SetFilePointer(file, 4, nullptr, FILE_BEGIN), 4u);
    EXPECT_EQ(ReadAll(file).substr(0, 2), "\r\n");
    EXPECT_EQ(SetFilePointer(file, -3, nullptr, FILE_END), 8u);
    EXPECT_EQ(ReadAll(file), "end");
    EXPECT_EQ(SetFilePointer(file, 6, nullptr, FILE_BEGIN), 6u);
    // 11 - 100 would land before the start of the file.
    EXPECT_EQ(SetFilePointer(file, -100, nullptr, FILE_END), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    // A refused seek leaves the pointer where it was.
    EXPECT_EQ(ReadAll(file), bytes.substr(6));
    // A read-only handle does not write.
    DWORD written = 0;
    EXPECT_FALSE(WriteFile(file, "x", 1, &written, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    CloseHandle(file);
    // The first close made the handle invalid, so a second one fails.
    EXPECT_FALSE(CloseHandle(file));
}

TEST_F(FilesTest, CreationDispositionsFollowWindows) {
    Put("a.txt", "old");
    // CREATE_NEW has to see a.txt under a different case; an exact lookup would create a second
    // file beside it.
    HANDLE file = Open("A.TXT", GENERIC_WRITE, CREATE_NEW);
    EXPECT_EQ(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));

    file = Open("a.txt", GENERIC_READ, OPEN_ALWAYS);
    // OPEN_ALWAYS succeeds here and still sets an error code, which tells the caller that the file
    // was already there. The code alone is therefore no sign of failure.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(ReadAll(file), "old");
    CloseHandle(file);

    file = Open("a.txt", GENERIC_WRITE, TRUNCATE_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_EQ(Get("a.txt"), "");

    EXPECT_EQ(Open("none.txt", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(Open("none.txt", GENERIC_WRITE, TRUNCATE_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(Open(nullptr, GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    // A folder is not a file.
    std::filesystem::create_directories(root / "dir");
    EXPECT_EQ(Open("dir", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(FilesTest, BadHandlesAreRefused) {
    char buffer[4];
    // Starts at a nonzero value to show that a failed read still sets the count to 0.
    DWORD read = 7;
    EXPECT_FALSE(ReadFile(reinterpret_cast<HANDLE>(0x5678), buffer, sizeof(buffer), &read, nullptr));
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(ReadFile(INVALID_HANDLE_VALUE, buffer, sizeof(buffer), &read, nullptr));
    EXPECT_EQ(GetFileSize(nullptr, nullptr), INVALID_FILE_SIZE);
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
}

TEST_F(FilesTest, RenameReplacesOnlyWhenAskedAndDeleteRemoves) {
    Put("route.tmp", "new");
    Put("ROUTE.RTE", "old");
    EXPECT_FALSE(MoveFileExA("route.tmp", "route.rte", 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // MoveFileA acts like MoveFileExA without flags: an existing target in any case blocks it.
    EXPECT_FALSE(MoveFileA("route.tmp", "Route.Rte"));
    EXPECT_TRUE(MoveFileExA("route.tmp", "route.rte", MOVEFILE_REPLACE_EXISTING));
    // The replaced file keeps its old spelling, ROUTE.RTE, because the target name resolved to it.
    // The later move to Saved.rte has no match on disk and so uses the new spelling.
    EXPECT_EQ(Get("ROUTE.RTE"), "new");
    EXPECT_FALSE(Has("route.tmp"));
    // The source went away with the successful move, so this fails whatever the replace flag says.
    EXPECT_FALSE(MoveFileExA("route.tmp", "other", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(MoveFileA("route.rte", "Saved.rte"));
    EXPECT_EQ(Get("Saved.rte"), "new");

    EXPECT_TRUE(DeleteFileA("SAVED.RTE"));
    EXPECT_FALSE(Has("Saved.rte"));
    EXPECT_FALSE(DeleteFileA("saved.rte"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(FilesTest, AttributesTellFilesFromFoldersAndMissing) {
    Put("Corvane/navdata/wpNavAPT.txt", "x");
    EXPECT_EQ(GetFileAttributesA("corvane\\navdata\\WPNAVAPT.TXT"), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetFileAttributesA("CORVANE\\NAVDATA"), FILE_ATTRIBUTE_DIRECTORY);
    // The parent folder decides the error: it exists here, so the file is what is missing; below,
    // the folder itself is missing and the path error is given.
    EXPECT_EQ(GetFileAttributesA("Corvane\\none.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetFileAttributesA("Missing\\none.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

// The superuser may write any file; the attribute still refuses, as on Windows.
TEST_F(FilesTest, AReadOnlyFileIsNeitherOpenedForWritingNorReplacedNorDeleted) {
    Put("route.rte", "old");
    Put("route.tmp", "new");
    // Mode 0444 has no write bits, and that is what the layer shows as FILE_ATTRIBUTE_READONLY.
    chmod((root / "route.rte").c_str(), 0444);
    EXPECT_EQ(GetFileAttributesA("ROUTE.RTE"), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(MoveFileExA("route.tmp", "route.rte", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(DeleteFileA("Route.rte"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // CREATE_ALWAYS and TRUNCATE_EXISTING would empty the file, so the refusal must come before
    // any truncation; the unchanged "old" after the loop proves it.
    for (DWORD creation : {CREATE_ALWAYS, OPEN_EXISTING, OPEN_ALWAYS, TRUNCATE_EXISTING}) {
        EXPECT_EQ(Open("route.rte", GENERIC_WRITE, creation), INVALID_HANDLE_VALUE) << creation;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << creation;
    }
    EXPECT_EQ(Get("route.rte"), "old");
    HANDLE reader = Open("route.rte", GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadAll(reader), "old");
    EXPECT_TRUE(CloseHandle(reader));
    // Writable again, it is replaced as any file.
    chmod((root / "route.rte").c_str(), 0644);
    EXPECT_EQ(GetFileAttributesA("route.rte"), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(MoveFileExA("route.tmp", "route.rte", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(Get("route.rte"), "new");
}

// Builds on FilesTest for its Open helper.
class MappingTest : public FilesTest {};

TEST_F(MappingTest, ReadOnlyMappingShowsTheFileAndOutlivesItsHandles) {
    Put("Sounds/CAUTION.WAV", "RIFF....WAVEfmt ");
    HANDLE file = Open("sounds\\caution.wav", GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // A maximum size of 0, 0 means the size of the file. The page protection limits later views,
    // so asking this mapping for a writable one is refused.
    HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    ASSERT_NE(mapping, nullptr);
    EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    const char* view = static_cast<const char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    // Both handles go before the view is read: the view must keep the contents alive by itself
    // until it is unmapped. The second unmap then fails, as the address is no longer a view.
    CloseHandle(mapping);
    CloseHandle(file);
    EXPECT_EQ(std::memcmp(view, "RIFF....WAVEfmt ", 16), 0);
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_FALSE(UnmapViewOfFile(view));
}

TEST_F(MappingTest, RefusesEmptyFilesBadOffsetsAndLongViews) {
    Put("empty.wav", "");
    HANDLE empty = Open("empty.wav", GENERIC_READ, OPEN_EXISTING);
    // With size 0, 0 the length comes from the file, and a mapping of no bytes cannot exist.
    EXPECT_EQ(CreateFileMappingA(empty, nullptr, PAGE_READONLY, 0, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_INVALID));
    CloseHandle(empty);

    Put("short.wav", "RIFF");
    HANDLE file = Open("short.wav", GENERIC_READ, OPEN_EXISTING);
    // A read-only mapping cannot grow the 4-byte file to 100 bytes, and the handle, opened with
    // GENERIC_READ, does not allow PAGE_READWRITE.
    EXPECT_EQ(CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 100, nullptr), nullptr);
    EXPECT_EQ(CreateFileMappingA(file, nullptr, PAGE_READWRITE, 0, 0, nullptr), nullptr);
    HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    ASSERT_NE(mapping, nullptr);
    // Five bytes are more than the 4 mapped. Next, offset 1 is refused because a view must start
    // on a multiple of the allocation granularity.
    EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 5), nullptr);
    EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, 1, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MAPPED_ALIGNMENT));
    // A file handle is not accepted in place of a mapping handle.
    EXPECT_EQ(MapViewOfFile(file, FILE_MAP_READ, 0, 0, 0), nullptr);
    CloseHandle(mapping);
    CloseHandle(file);
}

TEST_F(MappingTest, NamedMemoryIsSharedWithinTheProcess) {
    // INVALID_HANDLE_VALUE asks for memory with no file behind it. It starts zeroed, and both
    // views show the same bytes, so the write through one is read through the other.
    HANDLE created = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, "Shared:IPC");
    ASSERT_NE(created, nullptr);
    HANDLE opened = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, "Shared:IPC");
    ASSERT_NE(opened, nullptr);
    auto* writer = static_cast<char*>(MapViewOfFile(created, FILE_MAP_WRITE, 0, 0, 0));
    auto* reader = static_cast<const char*>(MapViewOfFile(opened, FILE_MAP_READ, 0, 0, 0));
    EXPECT_EQ(reader[100], 0);
    std::strcpy(writer + 100, "hello");
    EXPECT_STREQ(reader + 100, "hello");
    // Creating a name that exists still returns a usable handle; ERROR_ALREADY_EXISTS is what sets
    // it apart from a new mapping.
    EXPECT_NE(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, "Shared:IPC"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    UnmapViewOfFile(writer);
    UnmapViewOfFile(reader);
    // The mapping handles are still open here, so it is the reset that makes the name disappear.
    win32host::Reset();
    EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, "Shared:IPC"), nullptr);
}

class TextFilesTest : public Win32Test {
protected:
    std::string ReadWith(const char* mode, const std::string& name) {
        FILE* file = crt_fopen(name.c_str(), mode);
        if (file == nullptr) return "<none>";
        std::string text;
        char buffer[7];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) text.append(buffer, got);
        std::fclose(file);
        return text;
    }
};

TEST_F(TextFilesTest, TextModeTurnsCrLfIntoLfOnReadingAndBinaryModeDoesNot) {
    // Holds CR LF pairs, a lone CR inside a line and a CR as the very last byte. Just the pairs
    // may shrink to LF; the other two CRs must survive in text mode.
    Put("Corvane/navdata/wpNavAPT.txt", "KSEA,47.4\r\nKBFI\r\nlone\rcr\r\n\r");
    const std::string path = WindowsPath("CORVANE\\NAVDATA\\wpnavapt.txt");
    EXPECT_EQ(ReadWith("r", path), "KSEA,47.4\nKBFI\nlone\rcr\n\r");
    EXPECT_EQ(ReadWith("rt", path), "KSEA,47.4\nKBFI\nlone\rcr\n\r");
    EXPECT_EQ(ReadWith("rb", path), "KSEA,47.4\r\nKBFI\r\nlone\rcr\r\n\r");

    FILE* file = crt_fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    char line[64];
    ASSERT_NE(std::fgets(line, sizeof(line), file), nullptr);
    EXPECT_STREQ(line, "KSEA,47.4\n");
    std::fclose(file);
}

// Reading goes a block of raw bytes at a time: a CR LF split between two blocks,
// a CR at a block's end before something else, and a read then a write of one
// "r+" stream come out as one character at a time would have them.
TEST_F(TextFilesTest, TranslationCarriesAcrossTheReadBlocks) {
    // The first CR sits at raw offset cut - 1 and its LF at cut. With 65536 the pair straddles the
    // 64 KiB boundary; with 65535 the LF is the last byte before it, with 65534 the 'A' is, and
    // 131071 puts the LF just before 128 KiB.
    for (size_t cut : {size_t{65535}, size_t{65534}, size_t{65536}, size_t{131071}}) {
        SCOPED_TRACE(cut);
        std::string raw(cut - 1, 'x');
        raw += "\r\nA\rB\r\n";
        raw += std::string(70000, 'y') + "\r";
        Put("big.txt", raw);
        std::string expected(cut - 1, 'x');
        expected += "\nA\rB\n" + std::string(70000, 'y') + "\r";
        EXPECT_EQ(ReadWith("r", "big.txt"), expected);
    }
    Put("mixed.txt", std::string(65535, 'a') + "\r\nbc\r\n");
    FILE* file = crt_fopen("mixed.txt", "r+");
    ASSERT_NE(file, nullptr);
    std::vector<char> line(70000);
    ASSERT_NE(std::fgets(line.data(), static_cast<int>(line.size()), file), nullptr);
    EXPECT_EQ(std::strlen(line.data()), 65536u);
    // 65535 letters plus one LF make 65536 translated characters, though 65537 raw bytes were
    // consumed.
    EXPECT_EQ(std::ftell(file), 65536);
    // C requires a repositioning call between reading and writing one stream. Moving by 0 keeps
    // the place, and the write must land at raw offset 65537, over "bc", however far the stream
    // has read ahead.
    ASSERT_EQ(std::fseek(file, 0, SEEK_CUR), 0);
    std::fputs("XY", file);
    std::fclose(file);
    EXPECT_EQ(Get("mixed.txt"), std::string(65535, 'a') + "\r\nXY\r\n");
}

TEST_F(TextFilesTest, CtrlZEndsATextFile) {
    // The literal is split because the 'a' of "after" would be read as part of the hex escape. The
    // 0x1A byte itself is not returned in text mode.
    Put("old.txt", "one\r\n\x1A" "after");
    EXPECT_EQ(ReadWith("r", "old.txt"), "one\n");
    EXPECT_EQ(ReadWith("rb", "old.txt"), "one\r\n\x1A" "after");
}

TEST_F(TextFilesTest, TextModeWritesCrLf) {
    FILE* file = crt_fopen("route.txt", "w");
    ASSERT_NE(file, nullptr);
    std::fputs("KSEA\nKPDX\n", file);
    std::fclose(file);
    EXPECT_EQ(Get("route.txt"), "KSEA\r\nKPDX\r\n");
    // Append mode must find route.txt under another case; the new line lands after the old ones
    // and is translated as well.
    file = crt_fopen("ROUTE.TXT", "a");
    std::fputs("KBOI\n", file);
    std::fclose(file);
    EXPECT_EQ(Get("route.txt"), "KSEA\r\nKPDX\r\nKBOI\r\n");
    file = crt_fopen("raw.bin", "wb");
    std::fputs("a\nb", file);
    std::fclose(file);
    EXPECT_EQ(Get("raw.bin"), "a\nb");
}

TEST_F(TextFilesTest, TellAndSeekCountTranslatedCharacters) {
    Put("data.txt", "ab\r\ncd\r\nef\r\n");
    FILE* file = crt_fopen("data.txt", "r");
    ASSERT_NE(file, nullptr);
    char line[16];
    std::fgets(line, sizeof(line), file);
    const long second = std::ftell(file);
    // "ab\n" is 3 characters but 4 raw bytes. The file is 12 raw bytes and 9 translated ones,
    // which is why the end is told as 9 below.
    EXPECT_EQ(second, 3);
    std::fgets(line, sizeof(line), file);
    EXPECT_STREQ(line, "cd\n");
    ASSERT_EQ(std::fseek(file, second, SEEK_SET), 0);
    std::fgets(line, sizeof(line), file);
    EXPECT_STREQ(line, "cd\n");
    ASSERT_EQ(std::fseek(file, 0, SEEK_END), 0);
    EXPECT_EQ(std::ftell(file), 9);
    EXPECT_EQ(std::fgetc(file), EOF);
    // 9 - 3 = 6, the start of "ef\n"; counting back in raw bytes would land on the 'f'. The seek
    // also clears the end-of-file state left by fgetc.
    ASSERT_EQ(std::fseek(file, -3, SEEK_END), 0);
    std::fgets(line, sizeof(line), file);
    EXPECT_STREQ(line, "ef\n");
    std::rewind(file);
    std::fgets(line, sizeof(line), file);
    EXPECT_STREQ(line, "ab\n");
    std::fclose(file);
}

TEST_F(TextFilesTest, MissingFilesAndBadModesGiveNull) {
    EXPECT_EQ(crt_fopen("none.txt", "r"), nullptr);
    EXPECT_EQ(crt_fopen(nullptr, "r"), nullptr);
    EXPECT_EQ(crt_fopen("x.txt", ""), nullptr);
    EXPECT_EQ(crt_fopen("x.txt", "q"), nullptr);
    // A bad mode must be rejected before anything is created on disk.
    EXPECT_FALSE(Has("x.txt"));
}

}  // namespace
