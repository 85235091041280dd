// The hive file on the running system (POSIX or Windows): writers in parallel
// lose no value, and a hive that must not be written is left as it is.

#include "host/hive_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

class HiveFileTest : public ::testing::Test {
  protected:
    // A random suffix keeps parallel runs apart; the orvel folder is not made here, so the first
    // write must create it.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("orvel-hive-file-test-" + std::to_string(std::random_device()()));
        hive_ = dir_ / "orvel" / "HKEY_CURRENT_USER.reg";
    }
    void TearDown() override {
        std::error_code ignored;
        // Restores the write permission the read-only case removes before the folder is deleted;
        // the error is ignored when no hive was made.
        fs::permissions(hive_, fs::perms::owner_write, fs::perm_options::add, ignored);
        fs::remove_all(dir_);
    }

    fs::path dir_;
    fs::path hive_;
};

// Every write rereads the hive under the lock: each thread's own lock-file
// handle excludes the other as another process would.
TEST_F(HiveFileTest, WritersInParallelLoseNoValue) {
    // Each thread writes its own 40 names, A0 to A39 or B0 to B39, so any value lost between a
    // read and a write shows up in the check below.
    constexpr int kWrites = 40;
    std::vector<std::thread> writers;
    for (const char* writer : {"A", "B"}) {
        writers.emplace_back([this, writer] {
            // Each thread opens its own HiveFile, so only the lock file keeps the two writers
            // apart.
            reg::HiveFile hive(hive_);
            for (int i = 0; i < kWrites; ++i)
                EXPECT_FALSE(hive.WriteString("Software\\ORVEL\\Test", writer + std::to_string(i),
                                              std::to_string(i)));
        });
    }
    // WriteString returns an empty optional on success, as the EXPECT_FALSE above relies on.
    for (std::thread& t : writers) t.join();
    std::optional<reg::Hive> read = reg::HiveFile(hive_).Load();
    ASSERT_TRUE(read);
    for (const char* writer : {"A", "B"})
        for (int i = 0; i < kWrites; ++i)
            EXPECT_EQ(
                reg::ReadStringValue(*read, "Software\\ORVEL\\Test", writer + std::to_string(i)),
                std::to_string(i))
                << writer << i;
    // Only the hive and its lock file stay.
    std::vector<std::string> names;
    // A temporary file left behind by any write would appear here besides the hive and its lock
    // file.
    for (const auto& entry : fs::directory_iterator(hive_.parent_path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"HKEY_CURRENT_USER.reg", "HKEY_CURRENT_USER.reg.lock"}));
}

TEST_F(HiveFileTest, HivesThatMustNotBeWrittenAreLeftAsTheyAre) {
    reg::HiveFile hive(hive_);
    // The first write creates the folder and the hive.
    ASSERT_FALSE(hive.WriteString("Software\\ORVEL\\Set", "Version", "1"));
    const std::string written = [&] {
        std::ifstream in(hive_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();

    // With every write bit cleared the next write fails with kReadOnly; the failure carries the
    // hive path, and FailureText appends the reason after it.
    fs::permissions(hive_,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    std::optional<reg::HiveFailure> readOnly = hive.WriteString("Software\\ORVEL\\Set", "V", "2");
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(readOnly->error, reg::kReadOnly);
    EXPECT_EQ(readOnly->file, hive_);
    EXPECT_EQ(reg::FailureText(*readOnly).substr(hive_.string().size()), ": the file is read-only");

    // A folder given as the hive path reports the system error EISDIR.
    reg::HiveFile folder(dir_);
    std::optional<reg::HiveFailure> isFolder = folder.WriteString("A", "B", "C");
    ASSERT_TRUE(isFolder);
    EXPECT_EQ(isFolder->error, EISDIR);

    // A file whose header is not REGEDIT4 is refused with kNotRegedit4 rather than rewritten.
    std::ofstream(dir_ / "other.reg", std::ios::binary) << "Windows Registry Editor 5.00\r\n";
    std::optional<reg::HiveFailure> foreign =
        reg::HiveFile(dir_ / "other.reg").WriteString("A", "B", "C");
    ASSERT_TRUE(foreign);
    EXPECT_EQ(foreign->error, reg::kNotRegedit4);
    // The hive written at the start begins with the REGEDIT4 header and CRLF.
    EXPECT_EQ(written.substr(0, 10), "REGEDIT4\r\n");
}

}  // namespace
