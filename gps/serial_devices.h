#pragma once

// The serial devices of the machine a receiver may be on, and the links
// "ports/comN" that give them a port number. Plain POSIX and std::filesystem.

#include <string>
#include <vector>

namespace gps {

// The serial devices found under `dev` ("/dev" on a real machine): the
// stable names of /dev/serial/by-id first (they survive re-plugging and keep
// apart two receivers of one kind), then ttyUSB* and ttyACM*, each group in
// natural order (ttyUSB2 before ttyUSB10).
std::vector<std::string> FindSerialDevices(const std::string& dev = "/dev");

// Makes "<portsFolder>/com<port>" a symbolic link to `device`, replacing a
// link that is there (atomically: a new link is renamed over it). Anything
// else at that name (a file, a folder) is kept and the result is EEXIST.
// Returns 0 or the system error number.
int LinkPort(const std::string& portsFolder, int port, const std::string& device);

}  // namespace gps
