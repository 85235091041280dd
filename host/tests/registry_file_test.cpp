#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "host/hive_file.h"
#include "host/registry.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh XDG_CONFIG_HOME for each test.
class RegistryFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/orvel-reg-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
        hive_ = dir_ / "orvel" / "HKEY_CURRENT_USER.reg";
    }
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(dir_);
    }

    // Runs a program with arguments; returns its exit code, stdout in `out`.
    int Run(std::vector<std::string> args, std::string* out = nullptr) {
        fs::path outFile = dir_ / "stdout.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        if (out != nullptr) *out = ReadText(outFile);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
    fs::path hive_;
};

TEST_F(RegistryFileTest, WriteHostValueWritesTheHiveFileAndReadsItBack) {
    Module1::WriteHostValue(reg::kCurrentUser, "Software\\ORVEL\\Command", "Application",
                            "MyProgram");
    Module1::WriteHostValue(reg::kCurrentUser, "Software\\ORVEL\\Command", "Via", "");
    Module1::WriteHostValue(reg::kCurrentUser, "software\\orvel\\command", "application", "Again");
    ASSERT_TRUE(fs::exists(hive_));
    EXPECT_EQ(ReadText(hive_),
              "REGEDIT4\r\n\r\n[Software\\ORVEL\\Command]\r\n"
              "\"Application\"=\"Again\"\r\n\"Via\"=\"\"\r\n");
    EXPECT_EQ(Module1::ReadHostValue(reg::kCurrentUser, "Software\\ORVEL\\Command", "Via"), "");
    EXPECT_EQ(Module1::ReadHostValue(reg::kCurrentUser, "Software\\ORVEL\\Command", "APPLICATION"),
              "Again");
    // Only the lock file and the hive are left behind, no temporary files.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / "orvel"))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"HKEY_CURRENT_USER.reg", "HKEY_CURRENT_USER.reg.lock"}));
}

TEST_F(RegistryFileTest, ReadingCreatesNothing) {
    EXPECT_EQ(Module1::ReadHostValue(reg::kCurrentUser, "Software\\ORVEL\\Path", "String"),
              std::nullopt);
    EXPECT_FALSE(fs::exists(dir_ / "orvel"));
    Module1::WriteHostValue(reg::kCurrentUser, "Software\\ORVEL\\Set", "Version", "5.2.3");
    std::string before = ReadText(hive_);
    EXPECT_EQ(Module1::ReadHostValue(reg::kCurrentUser, "Software\\ORVEL\\Path", "String"),
              std::nullopt);
    EXPECT_EQ(ReadText(hive_), before);
}

TEST_F(RegistryFileTest, OtherRootsAndUnwritableFoldersFailSilently) {
    Module1::WriteHostValue(0x80000002u, "Software\\ORVEL\\Set", "Version", "1");
    EXPECT_FALSE(fs::exists(hive_));
    fs::create_directories(dir_);
    { std::ofstream(dir_ / "orvel") << "a file where the folder should be"; }
    Module1::WriteHostValue(reg::kCurrentUser, "Software\\ORVEL\\Set", "Version", "1");
    EXPECT_EQ(reg::HiveFile().WriteString("Software\\ORVEL\\Set", "Version", "1"), ENOTDIR);
}

TEST_F(RegistryFileTest, ReplacingKeepsThePermissionsOfTheOldFile) {
    fs::create_directories(hive_.parent_path());
    { std::ofstream(hive_) << "REGEDIT4\r\n"; }
    ::chmod(hive_.c_str(), 0640);
    reg::HiveFile hive(hive_.string());
    ASSERT_EQ(hive.WriteString("Software\\ORVEL\\Set", "Version", "5.2.3"), 0);
    struct stat st {};
    ASSERT_EQ(::stat(hive_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(RegistryFileTest, TwoProcessesWritingAtOnceLoseNothing) {
    const int count = 500;
    // The lock is what is under test, not the disk: on a memory file system
    // the flushes cost nothing and the test stays short.
    fs::path base = dir_;
    char shm[] = "/dev/shm/orvel-reg-test-XXXXXX";
    if (::access("/dev/shm", W_OK) == 0 && ::mkdtemp(shm) != nullptr) base = shm;
    const std::string hive = (base / "HKEY_CURRENT_USER.reg").string();
    pid_t pids[2];
    const char* prefixes[2] = {"A", "B"};
    for (int p = 0; p < 2; ++p) {
        std::string writer = REGISTRY_WRITER;
        std::string prefix = prefixes[p];
        std::string n = std::to_string(count);
        std::string hiveArg = hive;
        char* argv[] = {writer.data(), hiveArg.data(), prefix.data(), n.data(), nullptr};
        ASSERT_EQ(posix_spawn(&pids[p], argv[0], nullptr, nullptr, argv, environ), 0);
    }
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::optional<reg::Hive> read = reg::HiveFile(hive).Load();
    ASSERT_TRUE(read);
    int found = 0;
    for (const char* prefix : prefixes) {
        for (int i = 0; i < count; ++i) {
            std::string name = prefix + std::to_string(i);
            if (reg::ReadStringValue(*read, "Software\\ORVEL\\Stress", name) == name) ++found;
        }
    }
    EXPECT_EQ(found, 2 * count);
    if (base != dir_) fs::remove_all(base);
}

TEST_F(RegistryFileTest, ToolSetsGetsAndLists) {
    std::string out;
    EXPECT_EQ(Run({ORVEL_REG, "get", "Software\\ORVEL\\MyCall", "String"}, &out), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(Run({ORVEL_REG, "list"}, &out), 0);
    EXPECT_EQ(out, "");
    EXPECT_FALSE(fs::exists(hive_));

    EXPECT_EQ(Run({ORVEL_REG, "set", "Software\\ORVEL\\MyCall", "String", "EA1ABC-9"}), 0);
    EXPECT_EQ(Run({ORVEL_REG, "set", "Software\\ORVEL\\Path", "String", "/opt/orvel"}), 0);
    EXPECT_EQ(Run({ORVEL_REG, "get", "software\\orvel\\mycall", "STRING"}, &out), 0);
    EXPECT_EQ(out, "EA1ABC-9\n");
    EXPECT_EQ(Run({ORVEL_REG, "list", "Software\\ORVEL\\Path"}, &out), 0);
    EXPECT_EQ(out, "[Software\\ORVEL\\Path]\n\"String\"=\"/opt/orvel\"\n");
    EXPECT_EQ(Run({ORVEL_REG, "list"}, &out), 0);
    EXPECT_EQ(out,
              "[Software\\ORVEL\\MyCall]\n\"String\"=\"EA1ABC-9\"\n\n"
              "[Software\\ORVEL\\Path]\n\"String\"=\"/opt/orvel\"\n");
    EXPECT_EQ(Run({ORVEL_REG, "list", "Software\\ORVEL\\Set"}), 1);
    EXPECT_EQ(Run({ORVEL_REG, "frobnicate"}), 2);

    // An explicit hive file instead of the default one.
    const std::string other = (dir_ / "other.reg").string();
    EXPECT_EQ(Run({ORVEL_REG, "--hive", other, "set", "Software\\X", "Y", "Z"}), 0);
    EXPECT_EQ(Run({ORVEL_REG, "--hive", other, "get", "Software\\X", "Y"}, &out), 0);
    EXPECT_EQ(out, "Z\n");
    EXPECT_EQ(Run({ORVEL_REG, "get", "Software\\X", "Y"}), 1);
}

TEST_F(RegistryFileTest, DamagedHiveFilesNeverStopReadingOrWriting) {
    fs::create_directories(hive_.parent_path());
    const std::string whole =
        "REGEDIT4\r\n\r\n[Software\\ORVEL\\Set]\r\n\"Version\"=\"5.2.3\"\r\n"
        "\"Expand\"=hex(2):25,00\r\n";
    { std::ofstream(hive_, std::ios::binary) << whole.substr(0, whole.size() / 2 + 3); }
    EXPECT_EQ(Module1::ReadHostValue(reg::kCurrentUser, "Software\\ORVEL\\Set", "Version"),
              std::nullopt);
    Module1::WriteHostValue(reg::kCurrentUser, "Software\\ORVEL\\Set", "Version", "5.2.4");
    EXPECT_EQ(Module1::ReadHostValue(reg::kCurrentUser, "Software\\ORVEL\\Set", "Version"),
              "5.2.4");
    // A line that cannot be read is kept as it stands when the hive is rewritten.
    { std::ofstream(hive_, std::ios::binary) << whole << "\x01\xff garbage\r\n"; }
    Module1::WriteHostValue(reg::kCurrentUser, "Software\\ORVEL\\Set", "New", "1");
    EXPECT_EQ(ReadText(hive_), whole + "\x01\xff garbage\r\n\"New\"=\"1\"\r\n");
}

}  // namespace
