// Whole files read and written as bytes.

#include "platform/core/Files.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace korvu {
namespace {

// The tests share one temporary folder, so each name must be distinct, and each test removes what
// it made.
std::string TempPath(const std::string& name) {
    return std::string(::testing::TempDir()) + "/" + name;
}

TEST(FilesTest, BytesComeBackUnchanged) {
    const std::string path = TempPath("korvu-files-roundtrip.bin");
    // Zero, CR, LF and 0x1A are bytes that reading or writing as text could cut or change.
    Bytes bytes{0x00, 0xFF, 0x0D, 0x0A, 0x1A, 0x80};
    // The pattern repeats every 251 bytes, which does not divide a power of two, so a block of
    // such a size that was lost or read twice would show.
    for (int i = 0; i < 200000; ++i) // more than one block of reading
        bytes.push_back(static_cast<unsigned char>(i % 251));
    WriteFileBytes(path, bytes);
    EXPECT_EQ(ReadFileBytes(path), bytes);
    // Shorter than before, so that a leftover tail would be noticed.
    WriteFileBytes(path, Bytes{0x41});
    EXPECT_EQ(ReadFileBytes(path), Bytes{0x41}) << "writing replaces the whole content";
    WriteFileBytes(path, Bytes{});
    EXPECT_TRUE(ReadFileBytes(path).empty());
    std::remove(path.c_str());
}

TEST(FilesTest, WhatCannotBeReadOrWrittenIsRefusedNamingTheFile) {
    const std::string folder = TempPath("korvu-files-folder");
    std::filesystem::create_directories(folder);
    // A folder can be opened but not read, hence its different message; each case reaches another
    // step of the work.
    const struct {
        const char* what;
        std::function<void()> action;
        std::string message;
    } cases[] = {
        {"missing file", [&] { ReadFileBytes(folder + "/nada.bin"); },
         "Não foi possível abrir o arquivo " + folder + "/nada.bin"},
        {"a folder read as a file", [&] { ReadFileBytes(folder); },
         "Não foi possível ler o arquivo " + folder},
        {"a file in a missing folder", [&] { WriteFileBytes(folder + "/x/y.bin", Bytes{1}); },
         "Não foi possível criar o arquivo " + folder + "/x/y.bin"},
    };
    for (const auto& c : cases) {
        try {
            c.action();
            // Reached only if the action returned without throwing.
            ADD_FAILURE() << c.what << ": nothing was refused";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), c.message) << c.what;
        }
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace korvu
