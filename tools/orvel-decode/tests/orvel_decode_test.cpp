// orvel-decode as a user runs it: the built program on a log file and on
// standard input.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string kProgram = std::string(ORVEL_APP_DIR) + "/orvel-decode";

struct ShellRun {
    std::string out;
    int status = -1;
};

ShellRun RunShell(const std::string& command) {
    ShellRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) run.out.append(buf, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class OrvelDecode : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("orvel-decode-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(std::filesystem::exists(kProgram)) << kProgram;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& content) {
        const auto path = dir_ / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    std::filesystem::path dir_;
};

const char kExpectedGga[] =
    R"({"sentence":"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47",)"
    R"("accepted":true,"fix":true,"Label22":"12:35:19","Label12":"4807.038N",)"
    R"("Label13":"01131.000E","Label15":"JN58SC","Label9":"","Label26":"","Label29":"",)"
    R"("Label11":"","Label21":"545.4","Label23":"08","Label31":" 48.1173N",)"
    R"("Label32":" 11.51666667E","cHeading":0})"
    "\n";
const char kExpectedRmc[] =
    R"({"sentence":"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",)"
    R"("accepted":true,"fix":true,"Label22":"12:35:19","Label12":"4807.038N",)"
    R"("Label13":"01131.000E","Label15":"JN58SC","Label9":"022.4","Label26":"041.6",)"
    R"("Label29":"025.8","Label11":"084,4","Label21":"545.4","Label23":"08",)"
    R"("Label31":" 48.1173N","Label32":" 11.51666667E","cHeading":84})"
    "\n";

TEST_F(OrvelDecode, ExampleSentencesFromAFile) {
    const std::string log =
        Write("example.log",
              "# two sentences\r\n"
              "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"
              "$GPGSA,A,1,,,,,,,,,,,,,,,*1E\r\n"
              "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n");
    const ShellRun run = RunShell("'" + kProgram + "' '" + log + "'");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string(kExpectedGga) + kExpectedRmc);
}

TEST_F(OrvelDecode, StandardInputAndRejectedSentence) {
    const std::string log =
        Write("in.log",
              "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B\n"
              "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47");
    const ShellRun run = RunShell("'" + kProgram + "' < '" + log + "'");
    EXPECT_EQ(run.status, 0);
    const auto first_end = run.out.find('\n');
    ASSERT_NE(first_end, std::string::npos);
    EXPECT_EQ(
        run.out.substr(0, first_end),
        R"({"sentence":"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B",)"
        R"("accepted":false,"fix":false,"Label22":"","Label12":"","Label13":"","Label15":"",)"
        R"("Label9":"","Label26":"","Label29":"","Label11":"","Label21":"","Label23":"",)"
        R"("Label31":"","Label32":"","cHeading":0})");
    EXPECT_EQ(run.out.substr(first_end + 1), kExpectedGga);
}

#if defined(__SANITIZE_ADDRESS__)
#define ORVEL_DECODE_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVEL_DECODE_TEST_ASAN 1
#endif
#endif

TEST_F(OrvelDecode, EndlessLineDoesNotGrowTheMemory) {
#ifdef ORVEL_DECODE_TEST_ASAN
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#endif
    // 100 MB without a line end, from a program limited to 64 MiB of address
    // space, then a sentence: the long line is passed over, the sentence
    // decoded.
    const std::string sentence =
        Write("gga.log", "\n$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\n");
    const ShellRun run = RunShell("{ head -c 100000000 /dev/zero | tr '\\0' x; cat '" + sentence +
                                  "'; } | (ulimit -v 65536; exec '" + kProgram + "')");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kExpectedGga);
}

TEST_F(OrvelDecode, BadArguments) {
    EXPECT_EQ(RunShell("'" + kProgram + "' --no-such-option 2>/dev/null").status, 2);
    EXPECT_EQ(RunShell("'" + kProgram + "' a b 2>/dev/null").status, 2);
    EXPECT_EQ(
        RunShell("'" + kProgram + "' '" + (dir_ / "missing.log").string() + "' 2>/dev/null").status,
        1);
    const ShellRun help = RunShell("'" + kProgram + "' --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: orvel-decode"), std::string::npos);
}

TEST_F(OrvelDecode, InputsThatAreNoReadableFileGiveAMessageAndStatusOne) {
    std::filesystem::create_directories(dir_ / "folder");
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {(dir_ / "folder").string(), "Is a directory"},
        {(dir_ / "missing.log").string(), "No such file or directory"},
    };
    for (const Case& c : cases) {
        const ShellRun run = RunShell("'" + kProgram + "' '" + c.path + "' 2>&1");
        EXPECT_EQ(run.status, 1) << c.path;
        EXPECT_EQ(run.out, "orvel-decode: cannot read " + c.path + ": " + c.reason + "\n");
    }
}

}  // namespace
