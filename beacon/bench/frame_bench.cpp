// Throughput of the frame builder: frames built per second for each output
// format, from the position fields of a moving station.

#include <benchmark/benchmark.h>

#include "beacon/frame_builder.h"
#include "beacon/tests/paris_station.h"

namespace {

beacon::FrameInputs Inputs(beacon::OutputFormat format) {
    beacon::FrameInputs in = ParisStation(format);
    in.last_rmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
    in.path = "WIDE1-1,WIDE2-1";
    in.add_grid = true;
    return in;
}

void BuildFrames(benchmark::State& state, beacon::OutputFormat format) {
    auto in = Inputs(format);
    for (auto _ : state) {
        auto out = beacon::BuildOutputFrame(in);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items/s = frames/s");
}

BENCHMARK_CAPTURE(BuildFrames, Aprs, beacon::OutputFormat::Aprs);
BENCHMARK_CAPTURE(BuildFrames, MicE, beacon::OutputFormat::MicE);
BENCHMARK_CAPTURE(BuildFrames, GpRmc, beacon::OutputFormat::GpRmc);

}  // namespace

BENCHMARK_MAIN();
