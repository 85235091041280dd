/*
 * Tests FindSerialDevices and LinkPort against device and port trees built in a fresh temporary
 * directory. FindSerialDevices lists candidate serial devices in a fixed order. LinkPort makes
 * comN links and returns an errno value, 0 on success.
 */
#include "gps/serial_devices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

struct TempDir {
    TempDir() {
        // mkdtemp replaces the six X's in place, so each test gets its own directory.
        char name[] = "/tmp/orvel-devices-XXXXXX";
        path = ::mkdtemp(name);
    }
    // Removes the directory and everything in it, including links left by a failed test.
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

void Touch(const fs::path& p) {
    // Creates the parent folders first, so nested names such as serial/by-id/... work.
    fs::create_directories(p.parent_path());
    std::ofstream(p).put('x');
}

TEST(SerialDevices, StableNamesFirstThenUsbThenAcmInNaturalOrder) {
    TempDir dev;
    for (const char* name : {"ttyUSB10", "ttyUSB2", "ttyACM0", "ttyS0", "tty1", "null",
                             "serial/by-id/usb-u-blox_GNSS_receiver-if00",
                             "serial/by-id/usb-Prolific_USB-Serial-if00-port0"})
        Touch(dev.path / name);
    const std::string d = dev.path.string();
    // By-id names come first in byte order: uppercase "P" sorts before "u". ttyUSB follows by
    // number, so 2 comes before 10, then ttyACM. ttyS0, tty1 and null are not listed.
    const std::vector<std::string> expected{
        d + "/serial/by-id/usb-Prolific_USB-Serial-if00-port0",
        d + "/serial/by-id/usb-u-blox_GNSS_receiver-if00",
        d + "/ttyUSB2",
        d + "/ttyUSB10",
        d + "/ttyACM0",
    };
    EXPECT_EQ(gps::FindSerialDevices(d), expected);
    // A missing directory gives an empty list, not an error.
    EXPECT_TRUE(gps::FindSerialDevices((dev.path / "missing").string()).empty());
}

TEST(SerialDevices, LinkReplacesALinkButNoFile) {
    TempDir dir;
    const std::string ports = (dir.path / "ports").string();
    // The ports folder does not exist yet, so LinkPort must create it.
    ASSERT_EQ(gps::LinkPort(ports, 2, "/dev/ttyUSB0"), 0);
    EXPECT_EQ(fs::read_symlink(dir.path / "ports/com2"), "/dev/ttyUSB0");
    ASSERT_EQ(gps::LinkPort(ports, 2, "/dev/serial/by-id/x"), 0);
    EXPECT_EQ(fs::read_symlink(dir.path / "ports/com2"), "/dev/serial/by-id/x");
    Touch(dir.path / "ports/com3");
    // A plain file in the way is kept and reported as EEXIST; only a link is replaced.
    EXPECT_EQ(gps::LinkPort(ports, 3, "/dev/ttyUSB0"), EEXIST);
    EXPECT_FALSE(fs::is_symlink(dir.path / "ports/com3"));
    // Exactly com2 and com3 remain, so replacing a link leaves nothing behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "ports"), fs::directory_iterator()),
              2);
}

}  // namespace
