#pragma once

// The computer's clock: read the local date and time, set it. The program
// uses the system's clock; tests hand the windows a fake, since setting the
// real one would change the machine.

#include "gps/clock_sync.h"

namespace gps {

class SystemClock {
  public:
    virtual ~SystemClock() = default;
    // The local date and time now.
    virtual LocalDateTime Now() const = 0;
    // Sets the clock to a local date and time (seconds, no fraction). Returns
    // 0 or the system error number: EPERM when the process has no right to
    // set the clock, EINVAL for a time the system cannot take.
    virtual int Set(const LocalDateTime& local) = 0;
};

// The system's real-time clock through clock_settime; local time by the
// system's time zone rules.
class RealSystemClock final : public SystemClock {
  public:
    LocalDateTime Now() const override;
    int Set(const LocalDateTime& local) override;
};

// The one real clock of the program.
SystemClock& ProgramClock();

}  // namespace gps
