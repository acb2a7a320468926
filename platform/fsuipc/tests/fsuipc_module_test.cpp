// The gauge modules' client against FSUIPC.dll loaded as the simulator loads it.
#include <gtest/gtest.h>

#include <cstring>

#include "fsuipc/fsuipc_module.h"
#include "fsuipc/fsuipc_server.h"
#include "win32/host.h"

namespace {

using ImageFn = fsuipc::OffsetImage* (*)();

// The client's link is global and outlives a test, so it is closed before and after each one.
// Loading the service is a separate step, which lets a test run without it. A failed assertion in
// Load ends only Load, not the test that called it.
struct ModuleFixture : ::testing::Test {
    HMODULE service = nullptr;
    fsuipc::OffsetImage* image = nullptr;
    BYTE buffer[1024] = {};
    void SetUp() override {
        win32host::Reset();
        FsuipcModuleClose();
    }
    void Load() {
        service = LoadLibraryA(FSUIPC_MODULE_PATH);
        ASSERT_NE(service, nullptr);
        auto getImage = reinterpret_cast<ImageFn>(reinterpret_cast<void (*)()>(GetProcAddress(service, "FsuipcServiceImage")));
        ASSERT_NE(getImage, nullptr);
        image = getImage();
    }
    void TearDown() override {
        // The link holds the handle of the service's window, so it is closed before the library
        // that owns the window is freed.
        FsuipcModuleClose();
        if (service != nullptr) FreeLibrary(service);
    }
};

}  // namespace

TEST_F(ModuleFixture, WithoutFsuipcTheOpenFailsWithNoFsuipc) {
    DWORD result = 0;
    EXPECT_FALSE(FsuipcModuleOpen(0, &result, buffer, sizeof(buffer)));
    EXPECT_EQ(result, FSUIPC_MODULE_NO_FSUIPC);
    // The failed open left the link closed, so this stops before any message is sent.
    EXPECT_FALSE(FsuipcModuleProcess(&result));
    EXPECT_EQ(result, FSUIPC_MODULE_NOT_OPEN);
}

TEST_F(ModuleFixture, ReadsAndWritesGoThroughTheServiceWindow) {
    Load();
    image->SetDword(0x0B74, 4194304);   // the centre tank half full
    DWORD result = 99;
    ASSERT_TRUE(FsuipcModuleOpen(7, &result, buffer, sizeof(buffer)));
    EXPECT_EQ(result, FSUIPC_MODULE_OK);
    uint32_t centre = 0;
    uint8_t counter = 41;
    EXPECT_TRUE(FsuipcModuleRead(0x0B74, 4, &centre, &result));
    EXPECT_TRUE(FsuipcModuleWrite(0x7B90, 1, &counter, &result));
    // The calls above only queue; centre and the image byte change here.
    EXPECT_TRUE(FsuipcModuleProcess(&result));
    EXPECT_EQ(centre, 4194304u);
    EXPECT_EQ(image->Bytes()[0x7B90], 41);
    // A second open while open says so.
    EXPECT_FALSE(FsuipcModuleOpen(7, &result, buffer, sizeof(buffer)));
    EXPECT_EQ(result, FSUIPC_MODULE_ALREADY_OPEN);
}

TEST_F(ModuleFixture, ARequestThatDoesNotFitTheBufferIsRefused) {
    Load();
    DWORD result = 0;
    ASSERT_TRUE(FsuipcModuleOpen(0, &result, buffer, sizeof(buffer)));
    uint8_t big[1024] = {};
    // 12 header bytes + 1024 + 4 for the closing 0 make 1040, over the buffer's 1024.
    EXPECT_FALSE(FsuipcModuleWrite(0x1000, sizeof(big), big, &result));
    EXPECT_EQ(result, FSUIPC_MODULE_NO_ROOM);
    // 12 + 1000 + 4 = 1016 fits and brings the used bytes to 1012. The read that follows would
    // need 1012 + 16 + 16 + 4 = 1048.
    EXPECT_TRUE(FsuipcModuleWrite(0x1000, 1000, big, &result));
    EXPECT_FALSE(FsuipcModuleRead(0x2000, 16, big, &result));
    // The refused requests added nothing to the list, so the one queued write is still served.
    EXPECT_TRUE(FsuipcModuleProcess(&result));
}

TEST_F(ModuleFixture, AListNamingBytesOutsideTheSpaceIsNotServed) {
    Load();
    DWORD result = 0;
    ASSERT_TRUE(FsuipcModuleOpen(0, &result, buffer, sizeof(buffer)));
    uint32_t value = 5;
    // Queueing checks the room in the buffer but not the offset, so the refusal comes only when
    // the list is served. value keeps its 5 because answers are copied out only after success.
    EXPECT_TRUE(FsuipcModuleRead(0xFFFFFF, 4, &value, &result));
    EXPECT_FALSE(FsuipcModuleProcess(&result));
    EXPECT_EQ(result, FSUIPC_MODULE_SEND_FAILED);
    EXPECT_EQ(value, 5u);
}
