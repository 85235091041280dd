// Decoding speed of a mixed $GPGGA / $GPRMC stream, in sentences per second,
// with one decoder state and one set of position fields carried along as the
// main window does.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "gps/nmea.h"

namespace {

// Pairs of fixes from several receivers: north/south, east/west, 3 to 7
// decimals of minutes, moving and stopped, and one fix-less pair.
const std::vector<std::string> kStream = {
    "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47",
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",
    "$GPGGA,095318.799,2712.6409,S,15303.1239,E,1,05,07.5,18.1,M,42.2,M,,*4B",
    "$GPRMC,095255.810,V,2712.6404,S,15303.1201,E,0.00,0.00,080407,,,A*6E",
    "$GPGGA,213121.000,4404.1295864,N,12118.8685453,W,2,07,1.2,1102.537,M,-20.300,M,,0000*5F",
    "$GPRMC,213121.000,A,4404.1295864,N,12118.8685453,W,000.0,122.7,070416,,,D*72",
    "$GPGGA,202640.000,4404.1306,N,12118.8515,W,2,10,0.98,1127.7,M,-19.6,M,0000,0000*6C",
    "$GPRMC,202640.000,A,4404.1306,N,12118.8515,W,0.03,225.97,130415,,,D*73",
    "$GPRMC,105255.408,A,5050.4116,N,00420.8252,E,0.05,349.26,120319,,,A*6A",
    "$GPGGA,,,,,,0,,,,M,,M,,*66",
    "$GPRMC,,V,,,,,,,,,,N*53",
    "$GPGGA,095257.809,2712.6404,S,15303.1201,E,0,00,00.0,4.0,M,42.2,M,,*7B",
};

void BM_DecodeMixedStream(benchmark::State& bench) {
    NMEA::DecoderState state;
    NMEA::PositionFields fields;
    std::size_t i = 0;
    for (auto _ : bench) {
        const std::string& s = kStream[i];
        const NMEA::DecodeResult r =
            s[3] == 'G' ? NMEA::DecodeGGA(s, state, fields) : NMEA::DecodeRMC(s, state, fields);
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(fields);
        if (++i == kStream.size()) i = 0;
    }
    bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations()));
}
BENCHMARK(BM_DecodeMixedStream);

}  // namespace

BENCHMARK_MAIN();
