// A fresh Win32 layer and an empty simulator folder of its own for each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "win32/host.h"

class Win32Test : public ::testing::Test {
protected:
    void SetUp() override {
        win32host::Reset();
        std::string pattern = (std::filesystem::temp_directory_path() / "win32test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        win32host::SetCurrentDirectory(root.string());
    }

    void TearDown() override {
        win32host::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // Writes bytes to a file below the root, making its folders.
    void Put(const std::string& relative, const std::string& bytes) {
        const std::filesystem::path path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::string Get(const std::string& relative) {
        std::ifstream in(root / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool Has(const std::string& relative) { return std::filesystem::exists(root / relative); }

    // A Windows path below the root, as the system builds one.
    std::string WindowsPath(const std::string& relative) { return root.string() + "\\" + relative; }

    std::filesystem::path root;
};
