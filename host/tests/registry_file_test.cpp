/*
 * Tests the hive file store through three entry points: Module1::WriteHostValue and ReadHostValue,
 * reg::HiveFile used directly, and the programs at ORVEL_REG and REGISTRY_WRITER run as child
 * processes. Each test gets a fresh temporary folder as XDG_CONFIG_HOME, and hive_ is the file the
 * store is expected to use under it. Run starts the tool with added environment entries,
 * optionally as another user, and collects its exit code and output. Across these tests the tool
 * exits 0 on success, 1 when a value or key is absent, and 2 on a usage error or a file it
 * refuses. Checks compare the exact bytes on disk, file modes and owners, and the exact error
 * lines.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "host/hive_file.h"
#include "host/registry.h"

// Declared so that Run can copy the parent's environment behind its added entries, and posix_spawn
// can pass it on unchanged.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Used as both uid and gid when a test running as root needs a second user, both in Run and in
// GiveFolderTo.
constexpr uid_t kNobody = 65534;
constexpr const char* kKey = "Software\\ORVEL\\Set";
// The same program as ORVEL_REG, held as a std::string so it can sit in the vector<std::string>
// argument lists that Run takes.
const std::string kTool = ORVEL_REG;

// Reads the whole file in binary mode, so the CRLF line ends of the hive are compared byte for
// byte.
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
        // mkdtemp rewrites the XXXXXX in place, so after the call pattern holds the folder it
        // made, which is then copied into dir_.
        char pattern[] = "/tmp/orvel-reg-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
        // Every test compares against this path, so it must match where the store puts the current
        // user's hive under XDG_CONFIG_HOME.
        hive_ = dir_ / "orvel" / "HKEY_CURRENT_USER.reg";
    }
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
        // Removes the hive, the lock file, the captured output and anything a test left behind.
        fs::remove_all(dir_);
    }

    // Runs a program with arguments, as the user `uid` when one is given
    // (the test then runs as root) and with `env` added to the environment;
    // returns its exit code, stdout in `out` and stderr in `err`.
    int Run(std::vector<std::string> args, std::string* out = nullptr, std::string* err = nullptr,
            std::optional<uid_t> uid = std::nullopt, std::vector<std::string> env = {}) {
        // The child's output goes to files that are read back after it exits, so nothing has to
        // drain a pipe while waitpid blocks.
        const fs::path outFile = dir_ / "stdout.txt";
        const fs::path errFile = dir_ / "stderr.txt";
        std::vector<char*> argv;
        // argv points into the strings of args, which is taken by value so they stay alive and
        // writable until execve.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        // The added entries come before the inherited ones, so a lookup that takes the first
        // match, as getenv does, sees the test's LC_ALL.
        for (std::string& e : env) envp.push_back(e.data());
        for (char** e = environ; *e != nullptr; ++e) envp.push_back(*e);
        envp.push_back(nullptr);
        pid_t pid = ::fork();
        if (pid == 0) {
            // O_TRUNC empties both files on every run, so out and err only ever hold this run's
            // output.
            int o = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            int e = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            // 126 and 127 mark a failed setup or exec in the child, kept apart from the tool's own
            // codes 0, 1 and 2.
            if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(126);
            // The group is changed first because a process that has already given up root by
            // setuid may no longer call setgid.
            if (uid && (::setgid(*uid) != 0 || ::setuid(*uid) != 0)) ::_exit(126);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        // A failed fork and a child killed by a signal both give -1.
        if (pid < 0) return -1;
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (out != nullptr) *out = ReadText(outFile);
        if (err != nullptr) *err = ReadText(errFile);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Writes `bytes` as the hive, creating its folder.
    void WriteHive(const std::string& bytes) {
        fs::create_directories(hive_.parent_path());
        // The bytes are written exactly as given, so tests can plant damaged or foreign content.
        std::ofstream(hive_, std::ios::binary) << bytes;
    }

    // Hands the test folder to `uid`, so a program run as that user may use it.
    void GiveFolderTo(uid_t uid) {
        // lchown changes links themselves rather than their targets; the root folder is not among
        // the iterated entries, so it is changed separately below.
        for (const auto& e : fs::recursive_directory_iterator(dir_))
            ASSERT_EQ(::lchown(e.path().c_str(), uid, uid), 0);
        ASSERT_EQ(::chown(dir_.c_str(), uid, uid), 0);
    }

    fs::path dir_;
    fs::path hive_;
};

TEST_F(RegistryFileTest, WriteHostValueWritesTheHiveFileAndReadsItBack) {
    // The third write spells key and name in lower case yet replaces the first value and keeps the
    // first spelling, showing that keys and names match regardless of case.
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
    // After three writes the folder holds just the hive and its lock file.
    for (const auto& e : fs::directory_iterator(dir_ / "orvel"))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"HKEY_CURRENT_USER.reg", "HKEY_CURRENT_USER.reg.lock"}));
}

TEST_F(RegistryFileTest, ReadingCreatesNothing) {
    // Reading with no hive gives no value and must not create the orvel folder; the second read
    // shows that a missing key does not rewrite an existing hive either.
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
    // A root other than reg::kCurrentUser writes nothing at all.
    Module1::WriteHostValue(0x80000002u, "Software\\ORVEL\\Set", "Version", "1");
    EXPECT_FALSE(fs::exists(hive_));
    fs::create_directories(dir_);
    { std::ofstream(dir_ / "orvel") << "a file where the folder should be"; }
    Module1::WriteHostValue(reg::kCurrentUser, "Software\\ORVEL\\Set", "Version", "1");
    std::optional<reg::HiveFailure> failure =
        reg::HiveFile().WriteString("Software\\ORVEL\\Set", "Version", "1");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->error, ENOTDIR);
    EXPECT_EQ(failure->file, (dir_ / "orvel").string());
}

TEST_F(RegistryFileTest, ReplacingKeepsThePermissionsOfTheOldFile) {
    fs::create_directories(hive_.parent_path());
    { std::ofstream(hive_) << "REGEDIT4\r\n"; }
    ::chmod(hive_.c_str(), 0640);
    // HiveFile takes an explicit path here; WriteString gives an empty optional on success, a
    // failure otherwise.
    reg::HiveFile hive(hive_.string());
    ASSERT_FALSE(hive.WriteString("Software\\ORVEL\\Set", "Version", "5.2.3"));
    struct stat st {};
    ASSERT_EQ(::stat(hive_.c_str(), &st), 0);
    // The rewritten hive keeps mode 0640 rather than taking one from the umask.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(RegistryFileTest, TwoProcessesWritingAtOnceLoseNothing) {
    // Two writers each add count values named prefix plus index, 1000 in all; if the lock let one
    // writer's read-modify-write overwrite the other's, some names would be missing.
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
        // Each writer gets the hive path, its prefix and the count; both start before either is
        // waited for, so their writes overlap.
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
            // The writers store each name as its own value under Software\ORVEL\Stress, so a match
            // proves the value survived intact.
            if (reg::ReadStringValue(*read, "Software\\ORVEL\\Stress", name) == name) ++found;
        }
    }
    EXPECT_EQ(found, 2 * count);
    // Only a folder made in /dev/shm is removed here; dir_ is removed in TearDown.
    if (base != dir_) fs::remove_all(base);
}

TEST_F(RegistryFileTest, ToolSetsGetsAndLists) {
    std::string out;
    // A value that is absent exits 1 with nothing printed, and listing an absent hive exits 0 with
    // nothing printed; neither creates the hive.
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
    // The tool lists with LF line ends, unlike the CRLF in the file, as a [key] line followed by
    // "name"="value" lines, with a blank line between keys.
    EXPECT_EQ(out, "[Software\\ORVEL\\Path]\n\"String\"=\"/opt/orvel\"\n");
    EXPECT_EQ(Run({ORVEL_REG, "list"}, &out), 0);
    EXPECT_EQ(out,
              "[Software\\ORVEL\\MyCall]\n\"String\"=\"EA1ABC-9\"\n\n"
              "[Software\\ORVEL\\Path]\n\"String\"=\"/opt/orvel\"\n");
    EXPECT_EQ(Run({ORVEL_REG, "list", "Software\\ORVEL\\Set"}), 1);
    // Listing an absent key exits 1; an unknown command exits 2.
    EXPECT_EQ(Run({ORVEL_REG, "frobnicate"}), 2);

    // An explicit hive file instead of the default one.
    const std::string other = (dir_ / "other.reg").string();
    // --hive comes before the command and picks another file; the default hive never sees the
    // value.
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
    // Both the hex(2) line and the garbage line are kept as they stand, and the new value is added
    // at the end of the section.
    EXPECT_EQ(ReadText(hive_), whole + "\x01\xff garbage\r\n\"New\"=\"1\"\r\n");
}

TEST_F(RegistryFileTest, ToolTakesAndGivesTextInTheUsersEncoding) {
    // Run adds this ahead of the inherited environment, so the tool treats its arguments and
    // output as UTF-8.
    const std::vector<std::string> utf8 = {"LC_ALL=C.UTF-8"};
    std::string out, err;
    // "\xc3\x9a" is U+00DA, "\xc3\x8a" U+00CA: two names, not one.
    EXPECT_EQ(Run({kTool, "set", kKey, "\xc3\x9a", "one"}, nullptr, nullptr, {}, utf8), 0);
    EXPECT_EQ(Run({kTool, "set", kKey, "\xc3\x8a", "two"}, nullptr, nullptr, {}, utf8), 0);
    EXPECT_EQ(Run({kTool, "get", kKey, "\xc3\x9a"}, &out, nullptr, {}, utf8), 0);
    EXPECT_EQ(out, "one\n");
    // A differently cased spelling of a name outside ASCII still finds the stored value.
    EXPECT_EQ(Run({kTool, "get", kKey, "\xc3\xba"}, &out, nullptr, {}, utf8), 0);  // small u
    EXPECT_EQ(out, "one\n");
    // The euro sign and the small s with caron are Windows-1252 bytes in the hive.
    EXPECT_EQ(Run({kTool, "set", kKey, "\xe2\x82\xac", "\xc5\xa1!"}, nullptr, nullptr, {}, utf8),
              0);
    // The hive holds single Windows-1252 bytes, while list prints the UTF-8 forms that were given.
    EXPECT_EQ(ReadText(hive_),
              "REGEDIT4\r\n\r\n[Software\\ORVEL\\Set]\r\n\"\xda\"=\"one\"\r\n"
              "\"\xca\"=\"two\"\r\n\"\x80\"=\"\x9a!\"\r\n");
    EXPECT_EQ(Run({kTool, "list"}, &out, nullptr, {}, utf8), 0);
    EXPECT_EQ(out,
              "[Software\\ORVEL\\Set]\n\"\xc3\x9a\"=\"one\"\n\"\xc3\x8a\"=\"two\"\n"
              "\"\xe2\x82\xac\"=\"\xc5\xa1!\"\n");
    // A character that Windows-1252 cannot hold, and bytes that are no UTF-8.
    const std::string before = ReadText(hive_);
    // Text with no Windows-1252 form, or input that is not valid UTF-8, exits 2 with a message
    // naming Windows-1252 and leaves the hive unchanged.
    EXPECT_EQ(Run({kTool, "set", kKey, "\xd0\x9a", "x"}, nullptr, &err, {}, utf8), 2);
    EXPECT_NE(err.find("Windows-1252"), std::string::npos) << err;
    EXPECT_EQ(Run({kTool, "set", kKey, "x", "\xff"}, nullptr, &err, {}, utf8), 2);
    EXPECT_NE(err.find("Windows-1252"), std::string::npos) << err;
    EXPECT_EQ(ReadText(hive_), before);
    // In the C locale the bytes are taken as they are.
    EXPECT_EQ(Run({kTool, "set", kKey, "c", "\xe9"}, nullptr, nullptr, {}, {"LC_ALL=C"}), 0);
    EXPECT_EQ(Run({kTool, "get", kKey, "c"}, &out, nullptr, {}, {"LC_ALL=C"}), 0);
    EXPECT_EQ(out, "\xe9\n");
}

TEST_F(RegistryFileTest, AWriterRemovesWhatKilledWritersLeftBehind) {
    WriteHive("REGEDIT4\r\n\r\n[Software\\ORVEL\\Set]\r\n\"Version\"=\"5.2.3\"\r\n");
    const std::string before = ReadText(hive_);
    // Lists every file beside the hive except the hive and its lock, which a killed writer's
    // temporary file would show up as.
    auto leftovers = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(hive_.parent_path())) {
            std::string name = e.path().filename().string();
            if (name != hive_.filename() && name != "HKEY_CURRENT_USER.reg.lock")
                names.push_back(name);
        }
        return names;
    };
    // A writer of large values, killed as soon as its temporary file shows.
    for (int attempt = 0; attempt < 20 && leftovers().empty(); ++attempt) {
        // The fifth argument makes the writer store 8 values of 4 << 20 = 4194304 bytes, so
        // writing its temporary file lasts long enough to be caught; up to 20 attempts are made.
        std::string writer = REGISTRY_WRITER, hive = hive_.string(), prefix = "W", count = "8",
                    bytes = std::to_string(4 << 20);
        char* argv[] = {writer.data(), hive.data(),  prefix.data(),
                        count.data(),  bytes.data(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ), 0);
        while (::waitpid(pid, nullptr, WNOHANG) == 0) {
            if (!leftovers().empty()) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
                break;
            }
            ::usleep(200);
        }
    }
    // Exactly one file is left over, and the hive still holds the old value because the killed
    // writer never replaced it.
    ASSERT_EQ(leftovers().size(), 1u);
    EXPECT_NE(ReadText(hive_).find("\"Version\"=\"5.2.3\""), std::string::npos);
    // A file that only looks alike is no temporary file of a writer.
    { std::ofstream(hive_.string() + ".backup") << "mine"; }

    Module1::WriteHostValue(reg::kCurrentUser, kKey, "After", "1");
    // The next write removes the killed writer's temporary file but keeps the .backup file, and
    // the earlier value is still readable.
    EXPECT_EQ(leftovers(), std::vector<std::string>{"HKEY_CURRENT_USER.reg.backup"});
    EXPECT_EQ(Module1::ReadHostValue(reg::kCurrentUser, kKey, "Version"), "5.2.3");
    EXPECT_EQ(Module1::ReadHostValue(reg::kCurrentUser, kKey, "After"), "1");
}

TEST_F(RegistryFileTest, WritesGoToTheFileALinkPointsAt) {
    fs::create_directories(dir_ / "real");
    fs::create_directories(hive_.parent_path());
    const fs::path real = dir_ / "real" / "hive.reg";
    { std::ofstream(real, std::ios::binary) << "REGEDIT4\r\n"; }
    // The relative link resolves from the orvel folder, while second.reg is an absolute link; both
    // lead to the same real file.
    fs::create_symlink("../real/hive.reg", hive_);
    fs::create_symlink(real, dir_ / "second.reg");

    EXPECT_EQ(Run({kTool, "set", "K", "b", "2"}), 0);
    EXPECT_EQ(Run({kTool, "--hive", (dir_ / "second.reg").string(), "set", "K", "c", "3"}), 0);
    EXPECT_TRUE(fs::is_symlink(hive_));
    EXPECT_TRUE(fs::is_symlink(dir_ / "second.reg"));
    // Writes through both links land in the real file, and the links stay links instead of being
    // replaced by regular files.
    EXPECT_EQ(ReadText(real), "REGEDIT4\r\n\r\n[K]\r\n\"b\"=\"2\"\r\n\"c\"=\"3\"\r\n");
    // One lock file beside the real file, shared by both links.
    EXPECT_TRUE(fs::exists(dir_ / "real" / "hive.reg.lock"));
    EXPECT_FALSE(fs::exists(hive_.string() + ".lock"));
    EXPECT_FALSE(fs::exists(dir_ / "second.reg.lock"));

    // A link to a file not yet made: the file is made where the link points.
    fs::remove(hive_);
    fs::create_symlink("../real/new.reg", hive_);
    Module1::WriteHostValue(reg::kCurrentUser, "K", "d", "4");
    EXPECT_TRUE(fs::is_symlink(hive_));
    EXPECT_EQ(ReadText(dir_ / "real" / "new.reg"), "REGEDIT4\r\n\r\n[K]\r\n\"d\"=\"4\"\r\n");
}

TEST_F(RegistryFileTest, AHiveThatCannotBeReadIsAnErrorForTheTool) {
    std::string out, err;
    // A folder at the hive's path makes get and both forms of list exit 2 with one error line and
    // nothing on stdout.
    fs::create_directories(hive_);  // a folder where the hive should be
    for (std::vector<std::string> args : {std::vector<std::string>{kTool, "get", kKey, "Version"},
                                          {kTool, "list"},
                                          {kTool, "list", kKey}}) {
        EXPECT_EQ(Run(args, &out, &err), 2) << args[1];
        EXPECT_EQ(out, "");
        EXPECT_EQ(err, "orvel-reg: cannot read " + hive_.string() + ": Is a directory\n");
    }
    // The program keeps its rule: a failed read is an absent value.
    EXPECT_EQ(Module1::ReadHostValue(reg::kCurrentUser, kKey, "Version"), std::nullopt);
    fs::remove(hive_);

    // A hive this user may not read.
    WriteHive("REGEDIT4\r\n\r\n[Software\\ORVEL\\Set]\r\n\"Version\"=\"5.2.3\"\r\n");
    ::chmod(hive_.c_str(), 0600);
    std::optional<uid_t> other;
    if (::geteuid() == 0) {
        // When root runs the test, the tool is run as kNobody; the folders become 0755 so that
        // user can reach the hive, which stays 0600 and owned by root.
        other = kNobody;  // root reads every file: the tool runs as another user
        ::chmod(dir_.c_str(), 0755);
        ::chmod(hive_.parent_path().c_str(), 0755);
    } else {
        ::chmod(hive_.c_str(), 0);
    }
    EXPECT_EQ(Run({kTool, "get", kKey, "Version"}, &out, &err, other), 2);
    EXPECT_EQ(err, "orvel-reg: cannot read " + hive_.string() + ": Permission denied\n");
    EXPECT_EQ(Run({kTool, "list"}, &out, &err, other), 2);
    EXPECT_EQ(out, "");
}

// Each case must be refused by both the tool and the library: a FIFO, whose open could block, a
// link to /dev/zero, which never ends, and a hive extended by truncate to 64 << 20 = 67108864
// bytes.
TEST_F(RegistryFileTest, SpecialAndHugeFilesAreRefusedWithoutWaiting) {
    std::string err;
    fs::create_directories(hive_.parent_path());
    const std::string hiveText =
        "REGEDIT4\r\n\r\n[Software\\ORVEL\\Set]\r\n\"Version\"=\"5.2.3\"\r\n";
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
    };
    const Case cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(hive_.c_str(), 0600), 0); }, "not a regular file"},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", hive_); },
         "not a regular file"},
        {"64 MiB",
         [&] {
             WriteHive(hiveText);
             ASSERT_EQ(::truncate(hive_.c_str(), 64 << 20), 0);
         },
         "larger than"},
    };
    for (const Case& c : cases) {
        c.make();
        EXPECT_EQ(Run({kTool, "get", kKey, "Version"}, nullptr, &err), 2) << c.what;
        EXPECT_NE(err.find(hive_.string() + ": "), std::string::npos) << c.what << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.what << err;
        EXPECT_EQ(Run({kTool, "set", kKey, "Version", "1"}, nullptr, &err), 2) << c.what;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.what << err;
        EXPECT_EQ(Module1::ReadHostValue(reg::kCurrentUser, kKey, "Version"), std::nullopt);
        Module1::WriteHostValue(reg::kCurrentUser, kKey, "Version", "1");
        // A library write must not swap in a small regular file: the FIFO and link cases must stay
        // non-regular, and the large hive must keep its size.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(hive_)) && fs::file_size(hive_) < 1000)
            << c.what << ": replaced";
        fs::remove(hive_);
    }
    // The refused link gets no lock file beside its target.
    EXPECT_FALSE(fs::exists("/dev/zero.lock"));
}

TEST_F(RegistryFileTest, AHiveInAnotherFormatIsNeverRewritten) {
    // What regedit writes today: UTF-16 with a byte order mark.
    std::string utf16 = "\xff\xfe";
    // Builds UTF-16 text by following each ASCII byte with a zero byte, after the byte order mark.
    for (char c : std::string("Windows Registry Editor Version 5.00\r\n\r\n[Software\\ORVEL\\"
                              "Set]\r\n\"Version\"=\"5.2.3\"\r\n")) {
        utf16.push_back(c);
        utf16.push_back('\0');
    }
    WriteHive(utf16);
    std::string err;
    // The tool refuses both writing and reading with exit 2, and a library write leaves every byte
    // of the file as it was.
    EXPECT_EQ(Run({kTool, "set", kKey, "Version", "1"}, nullptr, &err), 2);
    EXPECT_EQ(err, "orvel-reg: cannot write " + hive_.string() +
                       ": not a REGEDIT4 file, left as it is\n");
    Module1::WriteHostValue(reg::kCurrentUser, kKey, "Version", "1");
    EXPECT_EQ(ReadText(hive_), utf16);
    EXPECT_EQ(Run({kTool, "get", kKey, "Version"}, nullptr, &err), 2);
    EXPECT_NE(err.find("not a REGEDIT4 file"), std::string::npos) << err;
}

TEST_F(RegistryFileTest, TheLockFileFollowsTheHive) {
    std::string err;
    WriteHive("REGEDIT4\r\n");
    const std::string lock = hive_.string() + ".lock";
    // A folder in the lock file's place makes the write fail with the lock's path in the message.
    fs::create_directories(lock);
    EXPECT_EQ(Run({kTool, "set", kKey, "Version", "1"}, nullptr, &err), 2);
    EXPECT_EQ(err, "orvel-reg: cannot write " + lock + ": Is a directory\n");
    fs::remove(lock);

    // The lock file takes the hive's mode ...
    ::chmod(hive_.c_str(), 0640);
    EXPECT_EQ(Run({kTool, "set", kKey, "Version", "2"}), 0);
    struct stat st {};
    ASSERT_EQ(::stat(lock.c_str(), &st), 0);
    // The lock file is created with the hive's mode, 0640 here; the 07777 mask also checks that no
    // setuid, setgid or sticky bit is set.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // The owner part needs root, since only root can give files to kNobody.
    if (::geteuid() != 0) return;

    // ... and its owner: after root writes first, the owner still writes.
    fs::remove(lock);
    ::chmod(hive_.c_str(), 0644);
    GiveFolderTo(kNobody);
    // Root writes first here, yet the new lock and the replaced hive stay owned by kNobody, so the
    // later run as that user can still take the lock and write.
    Module1::WriteHostValue(reg::kCurrentUser, kKey, "Version", "3");
    ASSERT_EQ(::stat(lock.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    ASSERT_EQ(::stat(hive_.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(Run({kTool, "set", kKey, "Version", "4"}, nullptr, &err, kNobody), 0) << err;
    EXPECT_EQ(Module1::ReadHostValue(reg::kCurrentUser, kKey, "Version"), "4");
}

TEST_F(RegistryFileTest, AReadOnlyHiveIsNotWritten) {
    const std::string text = "REGEDIT4\r\n\r\n[Software\\ORVEL\\Set]\r\n\"Version\"=\"5.2.3\"\r\n";
    WriteHive(text);
    ::chmod(hive_.c_str(), 0444);
    std::string err;
    EXPECT_EQ(Run({kTool, "set", kKey, "Version", "1"}, nullptr, &err), 2);
    EXPECT_EQ(err, "orvel-reg: cannot write " + hive_.string() + ": the file is read-only\n");
    Module1::WriteHostValue(reg::kCurrentUser, kKey, "Version", "1");
    EXPECT_EQ(ReadText(hive_), text);
    struct stat st {};
    ASSERT_EQ(::stat(hive_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(Module1::ReadHostValue(reg::kCurrentUser, kKey, "Version"), "5.2.3");
}

}  // namespace
