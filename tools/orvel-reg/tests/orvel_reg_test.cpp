// orvel-reg as a user runs it, on every system: on a hive file (--hive), and
// on Windows on the system's registry.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/tests/run_program.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;
using test_programs::ProgramRun;

// ORVEL_REG is a macro that must be defined when the tests are built; it holds the path of the
// program under test.
const fs::path kProgram = ORVEL_REG;

class OrvelReg : public ::testing::Test {
  protected:
    void SetUp() override {
        // A random suffix gives each test its own folder, so runs that are repeated or run in
        // parallel do not share a hive. TearDown removes the folder even when a test fails.
        dir_ = fs::temp_directory_path() /
               ("orvel-reg-test-" + std::to_string(std::random_device()()));
        fs::create_directories(dir_);
        ASSERT_TRUE(fs::exists(kProgram)) << kProgram;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Each call starts the program once as a separate process and returns its exit status and its
    // captured output and error streams.
    ProgramRun Run(std::vector<std::string> args) {
        return test_programs::RunProgram(kProgram, args, dir_);
    }

    fs::path dir_;
};

// Two sets on different keys must leave a REGEDIT4 text with CR LF line ends. Sections appear in
// the order they were set, separated by a blank line.
TEST_F(OrvelReg, HiveFileCommands) {
    const std::string hive = (dir_ / "hive.reg").string();
    EXPECT_EQ(
        Run({"--hive", hive, "set", "Software\\ORVEL\\Command", "Command", "/TXDATA/"}).status, 0);
    EXPECT_EQ(Run({"--hive", hive, "set", "Software\\ORVEL\\Set", "Version", "1.2"}).status, 0);
    EXPECT_EQ(test_programs::ReadBytes(hive),
              "REGEDIT4\r\n\r\n[Software\\ORVEL\\Command]\r\n\"Command\"=\"/TXDATA/\"\r\n\r\n"
              "[Software\\ORVEL\\Set]\r\n\"Version\"=\"1.2\"\r\n");

    ProgramRun get = Run({"--hive", hive, "get", "Software\\ORVEL\\Set", "Version"});
    EXPECT_EQ(get.status, 0);
    EXPECT_EQ(get.out, "1.2\n");
    ProgramRun list = Run({"--hive", hive, "list", "Software\\ORVEL\\Set"});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, "[Software\\ORVEL\\Set]\n\"Version\"=\"1.2\"\n");

    // Exit status 1 means a missing value or key. Status 2 is returned for a get without a value
    // name and for a hive path that is a folder.
    EXPECT_EQ(Run({"--hive", hive, "get", "Software\\ORVEL\\Set", "Missing"}).status, 1);
    ProgramRun noKey = Run({"--hive", hive, "list", "Software\\Missing"});
    EXPECT_EQ(noKey.status, 1);
    EXPECT_EQ(noKey.err, "orvel-reg: no key Software\\Missing\n");
    EXPECT_EQ(Run({"--hive", hive, "get", "Software\\ORVEL\\Set"}).status, 2);
    EXPECT_EQ(Run({"--hive", dir_.string(), "get", "A", "B"}).status, 2);
}

#ifdef _WIN32
// Windows only: elsewhere the system's registry is the hive file.
TEST_F(OrvelReg, SystemRegistryCommands) {
    // The random key sits under HKEY_CURRENT_USER and is deleted there at the end. A failed
    // expectation does not stop the test before the cleanup.
    const std::string key = "Software\\ORVEL-reg-test-" + std::to_string(std::random_device()());
    EXPECT_EQ(Run({"set", key + "\\Command", "Command", "/TXDATA/"}).status, 0);
    ProgramRun get = Run({"get", key + "\\Command", "Command"});
    EXPECT_EQ(get.status, 0);
    EXPECT_EQ(get.out, "/TXDATA/\n");
    ProgramRun list = Run({"list", key});
    EXPECT_EQ(list.status, 0);
    // Listing a key also lists its subkeys. The parent's section has no values, so it is followed
    // directly by the blank line and then the subkey's section.
    EXPECT_EQ(list.out, "[" + key + "]\n\n[" + key + "\\Command]\n\"Command\"=\"/TXDATA/\"\n");
    EXPECT_EQ(Run({"get", key + "\\Command", "Missing"}).status, 1);
    EXPECT_EQ(Run({"list", key + "\\Missing"}).status, 1);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
}
#endif

}  // namespace
