// The file helpers on the running system (POSIX or Windows): what a write
// leaves, what a read refuses, and the error numbers both report alike.

#include "common/file_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class FileIo : public ::testing::Test {
  protected:
    void SetUp() override {
        // A random suffix keeps concurrent runs in the shared temporary folder apart. TearDown
        // removes the whole folder.
        dir_ = fs::temp_directory_path() /
               ("orvel-file-io-test-" + std::to_string(std::random_device()()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // On failure the path is recorded but the test goes on; the bytes are then empty.
    static std::string Read(const fs::path& path) {
        files::ReadResult read = files::ReadWholeFile(path);
        EXPECT_EQ(read.error, 0) << path;
        return read.bytes;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

TEST_F(FileIo, ReplaceWritesTheBytesAsTheyAreAndLeavesNoTemporaryFile) {
    const fs::path file = dir_ / "hive.reg";
    const std::string first = "REGEDIT4\r\n\r\n[A]\r\n\"x\"=\"1\"\r\n";
    ASSERT_EQ(files::ReplaceFileAtomically(file, first), 0);
    EXPECT_EQ(Read(file), first);
    // Line ends, NUL and Ctrl+Z pass unchanged (no text mode anywhere).
    const std::string second("a\nb\r\n\0c\x1a", 8);
    ASSERT_EQ(files::ReplaceFileAtomically(file, second), 0);
    EXPECT_EQ(Read(file), second);
    // Only the target remains: each temporary file was renamed onto it.
    EXPECT_EQ(Names(), std::vector<std::string>{"hive.reg"});
    // A folder that does not exist: an error, nothing made.
    EXPECT_EQ(files::ReplaceFileAtomically(dir_ / "missing" / "x.ini", "x"), ENOENT);
}

TEST_F(FileIo, ReadingRefusesWhatIsNoRegularFileOrTooLarge) {
    fs::create_directories(dir_ / "folder");
    std::ofstream(dir_ / "big", std::ios::binary) << std::string(100, 'x');
    struct Case {
        fs::path path;
        std::size_t largest;
        int error;
    };
    // The 100-byte file passes with a limit of 100 and fails with 99, so the limit is inclusive.
    const Case cases[] = {
        {dir_ / "missing", files::kLargestWholeFile, ENOENT},
        {dir_ / "folder", files::kLargestWholeFile, EISDIR},
        {dir_ / "big", 99, files::kFileTooLarge},
        {dir_ / "big", 100, 0},
    };
    for (const Case& c : cases) {
        files::ReadResult read = files::ReadWholeFile(c.path, c.largest);
        EXPECT_EQ(read.error, c.error) << c.path << " " << c.largest;
        // A failed read returns no bytes at all.
        EXPECT_EQ(read.bytes.size(), c.error == 0 ? 100u : 0u) << c.path;
        // ReadInPieces has no size limit, so the too-large case reads successfully; every other
        // case fails with the same error as ReadWholeFile.
        EXPECT_EQ(files::ReadInPieces(c.path, [](std::string_view) {}),
                  c.error == files::kFileTooLarge ? 0 : c.error)
            << c.path;
    }
}

TEST_F(FileIo, AppendAddsAtTheEndAndReadInPiecesGivesItAllBack) {
    const fs::path log = dir_ / "position.log";
    const std::string line(70000, 'p');  // more than one piece
    ASSERT_EQ(files::AppendToFile(log, line), 0);
    ASSERT_EQ(files::AppendToFile(log, "\r\nend\r\n"), 0);
    std::string whole;
    int pieces = 0;
    ASSERT_EQ(files::ReadInPieces(log,
                                  [&](std::string_view piece) {
                                      whole.append(piece);
                                      ++pieces;
                                  }),
              0);
    EXPECT_EQ(whole, line + "\r\nend\r\n");
    // With a 65536-byte read buffer, the 70007 bytes need at least two reads.
    EXPECT_GE(pieces, 2);
    fs::create_directories(dir_ / "folder");
    // A folder is refused by the kind check before anything is opened or created.
    EXPECT_EQ(files::AppendToFile(dir_ / "folder", "x"), EISDIR);
}

TEST_F(FileIo, FoldersAreMadeWithTheirParents) {
    const fs::path deep = dir_ / "a" / "b" / "c";
    ASSERT_EQ(files::MakeFolders(deep), 0);
    EXPECT_TRUE(fs::is_directory(deep));
    // Folders that already exist count as success.
    EXPECT_EQ(files::MakeFolders(deep), 0);  // already there
    std::ofstream(dir_ / "file") << "x";
    // Creating the folder reports it as already there, and the final check finds a file rather
    // than a folder.
    EXPECT_EQ(files::MakeFolders(dir_ / "file"), ENOTDIR);
    // Only failure is checked; the exact error number is left open.
    EXPECT_NE(files::MakeFolders(dir_ / "file" / "below"), 0);
    EXPECT_EQ(files::FolderOf(deep / "x.reg"), deep);
    // A bare file name lies in the current folder.
    EXPECT_EQ(files::FolderOf("x.reg"), fs::path("."));
}

TEST_F(FileIo, OnlyTheTemporaryFilesOfTheFileAreRemoved) {
    const fs::path file = dir_ / "hive.reg";
    // Expected outcome: only the file's own name plus ".tmp." and six letters or digits is
    // removed. A wrong length, a dash, another file's name and ".lock" all stay.
    for (const char* name :
         {"hive.reg", "hive.reg.tmp.a1B2c3", "hive.reg.tmp.zzzzzz", "hive.reg.tmp.short",
          "hive.reg.tmp.a1-2c3", "other.reg.tmp.a1B2c3", "hive.reg.lock"})
        std::ofstream(dir_ / name) << "x";
    files::RemoveLeftoverTemporaryFiles(file);
    EXPECT_EQ(Names(), (std::vector<std::string>{"hive.reg", "hive.reg.lock", "hive.reg.tmp.a1-2c3",
                                                 "hive.reg.tmp.short", "other.reg.tmp.a1B2c3"}));
}

}  // namespace
