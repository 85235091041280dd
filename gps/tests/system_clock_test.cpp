// The real clock refuses a process that may not set the time, and says so
// with EPERM instead of pretending success.

#include "gps/system_clock.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

namespace {

constexpr int kNotNobody = 210;

// Whether this process holds CAP_SYS_TIME (bit 25 of its effective set).
bool MaySetTheClock() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("CapEff:", 0) == 0) {
            const unsigned long long caps = std::stoull(line.substr(7), nullptr, 16);
            return (caps >> 25) & 1U;
        }
    }
    return false;
}

// What the real clock answers when asked to set the time it shows now, so
// that nothing could change even if the call were allowed.
int SetToNow() {
    gps::RealSystemClock clock;
    return clock.Set(clock.Now());
}

TEST(RealSystemClock, RefusesAProcessWithoutTheRightToSetTheClock) {
    if (geteuid() != 0) {
        if (MaySetTheClock()) GTEST_SKIP() << "this process may set the clock";
        EXPECT_EQ(SetToNow(), EPERM);
        return;
    }
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "no user 'nobody' to run as";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Exit status kNotNobody: the user id did not change; otherwise the
        // error number the clock gave (0: it was set).
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0 || getuid() != uid ||
            geteuid() != uid || getuid() == 0)
            _exit(kNotNobody);
        _exit(SetToNow());
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), kNotNobody) << "could not become 'nobody'";
    EXPECT_EQ(WEXITSTATUS(status), EPERM);
}

}  // namespace
