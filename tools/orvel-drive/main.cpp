// orvel-drive: prints a made-up drive as a receiver log (through a town,
// onto a motorway and back to a stop; $GPGGA and $GPRMC once a second), for
// orvel-replay and the demo.

#include <cstdio>
#include <string>

#include "tools/orvel-drive/drive.h"

int main(int argc, char**) {
    if (argc > 1) {
        std::fprintf(stderr, "usage: orvel-drive > drive.log\n");
        return 2;
    }
    const std::string log = drive::NmeaLog(drive::Drive(drive::TownAndMotorway()));
    return std::fwrite(log.data(), 1, log.size(), stdout) == log.size() ? 0 : 1;
}
