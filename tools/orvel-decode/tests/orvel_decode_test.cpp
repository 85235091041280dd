// orvel-decode as a user runs it: the built program on a log file and on
// standard input.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "common/tests/run_program.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace {

using test_programs::ProgramRun;

// ORVEL_DECODE must expand to the path of the built program. SetUp stops every test when nothing
// exists there.
const std::filesystem::path kProgram = ORVEL_DECODE;

class OrvelDecode : public ::testing::Test {
  protected:
    void SetUp() override {
        // The random number in the name makes it unlikely that two runs share a folder.
        // create_directories also succeeds when the folder already exists.
        dir_ = std::filesystem::temp_directory_path() /
               ("orvel-decode-test-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(std::filesystem::exists(kProgram)) << kProgram;
    }
    // remove_all deletes the folder together with every file Write put in it.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& content) {
        const auto path = dir_ / name;
        // Binary mode writes "\r\n" and "\n" exactly as given, so the line-end cases reach the
        // program unchanged.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    ProgramRun Run(const std::vector<std::string>& args, const std::string& input = {}) {
        return test_programs::RunProgram(kProgram, args, dir_, input);
    }

    std::filesystem::path dir_;
};

// The output is one JSON object per line, keyed by the window's label names. Label31 and Label32
// hold decimal degrees: 4807.038 N is 48 + 7.038 / 60 = 48.1173, and 01131.000 E is 11 + 31 / 60 =
// 11.51666667.
const char kExpectedGga[] =
    R"({"sentence":"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47",)"
    R"("accepted":true,"fix":true,"Label22":"12:35:19","Label12":"4807.038N",)"
    R"("Label13":"01131.000E","Label15":"JN58SC","Label9":"","Label26":"","Label29":"",)"
    R"("Label11":"","Label21":"545.4","Label23":"08","Label31":" 48.1173N",)"
    R"("Label32":" 11.51666667E","cHeading":0})"
    "\n";
// After the RMC sentence, Label21 ("545.4") and Label23 ("08") still hold the values of the GGA
// before it. cHeading is the course 084.4 as a whole number.
const char kExpectedRmc[] =
    R"({"sentence":"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",)"
    R"("accepted":true,"fix":true,"Label22":"12:35:19","Label12":"4807.038N",)"
    R"("Label13":"01131.000E","Label15":"JN58SC","Label9":"022.4","Label26":"041.6",)"
    R"("Label29":"025.8","Label11":"084,4","Label21":"545.4","Label23":"08",)"
    R"("Label31":" 48.1173N","Label32":" 11.51666667E","cHeading":84})"
    "\n";

// The comment line and the $GPGSA sentence produce no output, and CR LF line ends are accepted.
TEST_F(OrvelDecode, ExampleSentencesFromAFile) {
    const std::string log =
        Write("example.log",
              "# two sentences\r\n"
              "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"
              "$GPGSA,A,1,,,,,,,,,,,,,,,*1E\r\n"
              "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n");
    const ProgramRun run = Run({log});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string(kExpectedGga) + kExpectedRmc);
}

// The RMC checksum is *6B where its good copy has *6A, so it is printed as not accepted, with
// every field empty. The last line has no line end and is still decoded.
TEST_F(OrvelDecode, StandardInputAndRejectedSentence) {
    const std::string log =
        Write("in.log",
              "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B\n"
              "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47");
    const ProgramRun run = Run({}, log);
    EXPECT_EQ(run.status, 0);
    const auto first_end = run.out.find('\n');
    ASSERT_NE(first_end, std::string::npos);
    EXPECT_EQ(
        run.out.substr(0, first_end),
        R"({"sentence":"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B",)"
        R"("accepted":false,"fix":false,"Label22":"","Label12":"","Label13":"","Label15":"",)"
        R"("Label9":"","Label26":"","Label29":"","Label11":"","Label21":"","Label23":"",)"
        R"("Label31":"","Label32":"","cHeading":0})");
    // The GGA after the rejected line prints exactly as in the file case.
    EXPECT_EQ(run.out.substr(first_end + 1), kExpectedGga);
}

// POSIX only: the memory bound comes from a shell's ulimit.
#ifndef _WIN32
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
    // head and tr produce 100,000,000 'x' bytes with no line end. ulimit -v counts KiB, so 65536
    // is 64 MiB. exec makes the program itself run under that limit. The file starts with "\n" to
    // end the long line.
    const std::string command = "{ head -c 100000000 /dev/zero | tr '\\0' x; cat '" + sentence +
                                "'; } | (ulimit -v 65536; exec '" + kProgram.string() + "')";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    const int status = pclose(pipe);
    // pclose returns a wait status, so the exit code is read through WIFEXITED and WEXITSTATUS.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(out, kExpectedGga);
}
#endif

// The expected statuses are 2 for a usage error (an unknown option or two inputs), 1 for an input
// that cannot be read, and 0 for --help, whose usage text goes to standard output.
TEST_F(OrvelDecode, BadArguments) {
    EXPECT_EQ(Run({"--no-such-option"}).status, 2);
    EXPECT_EQ(Run({"a", "b"}).status, 2);
    EXPECT_EQ(Run({(dir_ / "missing.log").string()}).status, 1);
    const ProgramRun help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: orvel-decode"), std::string::npos);
}

TEST_F(OrvelDecode, InputsThatAreNoReadableFileGiveAMessageAndStatusOne) {
    std::filesystem::create_directories(dir_ / "folder");
    struct Case {
        std::string path;
        int error;
    };
    const Case cases[] = {
        {(dir_ / "folder").string(), EISDIR},
        {(dir_ / "missing.log").string(), ENOENT},
    };
    for (const Case& c : cases) {
        const ProgramRun run = Run({c.path});
        EXPECT_EQ(run.status, 1) << c.path;
        EXPECT_EQ(run.out, "");
        // The expected message takes the errno text from std::generic_category, so it follows the
        // platform's wording.
        EXPECT_EQ(run.err, "orvel-decode: cannot read " + c.path + ": " +
                               std::generic_category().message(c.error) + "\n");
    }
}

}  // namespace
