#pragma once

// A clock for tests: shows a chosen local time, records what it is set to
// and refuses when told to, without touching the machine's clock.

#include <vector>

#include "gps/system_clock.h"

namespace test_clock {

class FakeClock final : public gps::SystemClock {
  public:
    gps::LocalDateTime Now() const override { return now; }
    int Set(const gps::LocalDateTime& local) override {
        if (refusal != 0) return refusal;
        settings.push_back(local);
        now = local;
        return 0;
    }
    gps::LocalDateTime now{2026, 12, 13, {12, 0, 0}};
    int refusal = 0;  // the error number Set returns; 0 sets
    std::vector<gps::LocalDateTime> settings;
};

}  // namespace test_clock
