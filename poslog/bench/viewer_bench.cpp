// Opening the viewer on a year of minute log: 525,600 periodic lines with a
// way point a day, all lines and only the way points. The time is from
// creating the window until its first screen is drawn, and reading the file
// alone for comparison. Run headless; quote the median of the repetitions:
//   bench_viewer --benchmark_repetitions=7 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "common/platform_services.h"
#include "poslog/form3.h"
#include "poslog/log_lines.h"
#include "poslog/position_log.h"

namespace {

constexpr int kMinutesPerYear = 365 * 24 * 60;

QTemporaryDir* g_dir = nullptr;

std::string Two(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n % 100);
    return text;
}

// A year of the minute log as the program writes it.
bool WriteYearOfLog(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    std::string chunk;
    for (int minute = 0; minute < kMinutesPerYear; ++minute) {
        poslog::Position p;
        p.time = Two(minute / 60 % 24) + ":" + Two(minute % 60) + ":" + Two(minute % 7 * 8);
        p.latitude = "22" + Two(minute % 60) + ".0" + Two(minute % 97) + "0S";
        p.longitude = "043" + Two(minute % 59) + ".00" + Two(minute % 89) + "W";
        p.speed = "0" + Two(minute % 41) + ".5";
        p.course = Two(minute % 36) + "4,7";
        p.altitude = "5" + Two(minute % 83) + ".4";
        chunk += poslog::PeriodicLine(p) + "\r\n";
        if (minute % 1440 == 720)
            chunk += poslog::WayPointLine("Day " + std::to_string(minute / 1440), p) + "\r\n";
        if (chunk.size() > (1 << 20)) {
            file.write(chunk.data(), static_cast<qint64>(chunk.size()));
            chunk.clear();
        }
    }
    file.write(chunk.data(), static_cast<qint64>(chunk.size()));
    return file.error() == QFile::NoError;
}

void OpenViewer(benchmark::State& state) {
    const bool only_way_points = state.range(0) != 0;
    const platform::ChosenFolder folder(g_dir->path());
    std::size_t rows = 0;
    for (auto _ : state) {
        Form3 viewer(folder);
        if (only_way_points) {
            viewer.Check1->setChecked(true);
            viewer.Check1_Click();
        } else {
            viewer.Form_Load();
        }
        viewer.show();
        QApplication::processEvents();
        viewer.List1->viewport()->repaint();
        rows = static_cast<std::size_t>(viewer.List1->model()->rowCount());
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(OpenViewer)->Arg(0)->Arg(1)->ArgName("only_way_points")->Unit(benchmark::kMillisecond);

void ReadEntries(benchmark::State& state) {
    const bool only_way_points = state.range(0) != 0;
    const std::string path = poslog::PositionLogPath(platform::ChosenFolder(g_dir->path()));
    for (auto _ : state) benchmark::DoNotOptimize(poslog::ReadViewerEntries(path, only_way_points));
}
BENCHMARK(ReadEntries)->Arg(0)->Arg(1)->ArgName("only_way_points")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid() || !QDir(dir.path()).mkdir("GPS_Position") ||
        !WriteYearOfLog(dir.filePath("GPS_Position/Positions.txt")))
        return 1;
    g_dir = &dir;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
