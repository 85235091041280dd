// orvel-host: plays the host packet program for the add-on, through the
// current user's registry hive.
//
//   orvel-host [--call CALL] [--version TEXT] [--folder DIR] [--status TEXT]
//              [--hive FILE] [--kiss HOST:PORT | --kiss-serial DEVICE[:BAUD]]
//
// On start it writes the station callsign ("MyCall", default N0CALL), its
// version ("Set"/"Version", default 5.2.3), its folder ("Path", default the
// folder "ORVEL" beside the hive, created when missing) and a running status
// ("Status", or the text of --status). Then it polls "Command" every 50 ms:
// on "/SETTVF/" it takes "To" and "Via" as destination and path, on
// "/TXDATA/" it prints the frame it would send as one monitor line
// SRC>DEST[,PATH]:TEXT on standard output, bytes as they are, flushed at
// once. With --kiss (a software modem's KISS port on TCP) or --kiss-serial (a
// KISS TNC on a serial line, 9600 baud unless given) it also sends each frame
// to the TNC as an AX.25 UI frame from the callsign, and keeps its state in
// "Status" (connected, unreachable with the frames waiting, a frame refused
// for an address AX.25 cannot carry); what the user must know goes to
// standard error once. On SIGINT or SIGTERM it writes "orvel terminated!" to "Status" and
// ends with status 0. A hive it cannot write is a message and status 2.
//
// A command word is consumed as a host does: "Command", "To", "Via" and
// "TXData" are read and "Command" cleared under one hold of the hive's write
// lock. The add-on writes each value under the same lock, so a word it writes
// after that hold stays for the next poll, and the second "/SETTVF/" of a
// transmission (which carries a "Via" written after a first read) is taken
// even though its text equals the first.

#include <signal.h>
#include <time.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "common/file_io.h"
#include "host/hive_file.h"
#include "host/host_link.h"
#include "host/kiss_bridge.h"

namespace {

volatile std::sig_atomic_t stop_requested = 0;

extern "C" void RequestStop(int) {
    stop_requested = 1;
}

int Usage() {
    std::fputs(
        "usage: orvel-host [--call CALL] [--version TEXT] [--folder DIR] [--status TEXT]\n"
        "                  [--hive FILE] [--kiss HOST:PORT | --kiss-serial DEVICE[:BAUD]]\n",
        stderr);
    return 2;
}

// What one poll took from the hive.
struct Taken {
    std::string command;
    std::string to, via, text;
};

bool IsCommandWord(std::string_view word) {
    return word == hostlink::kSetToVia || word == hostlink::kTxData;
}

// Reads the command word and the values that go with it, and clears the word,
// all under one hold of the lock. Nothing when no command word is waiting.
std::optional<Taken> TakeCommand(reg::HiveFile& hive, reg::HiveFailure& failure) {
    // A cheap look first: most polls find nothing to do and need no lock.
    const std::optional<std::string> seen =
        hive.ReadString(hostlink::kCommandKey, hostlink::kCommandValue);
    if (!seen || !IsCommandWord(*seen)) return std::nullopt;
    std::optional<Taken> taken;
    const auto read = [](const reg::Hive& h, std::string_view key, std::string_view name) {
        return reg::ReadStringValue(h, key, name).value_or(std::string());
    };
    const std::optional<reg::HiveFailure> failed = hive.Modify([&](reg::Hive& h, bool&) {
        Taken t;
        t.command = read(h, hostlink::kCommandKey, hostlink::kCommandValue);
        if (!IsCommandWord(t.command)) return false;
        t.to = read(h, hostlink::kCommandKey, hostlink::kToValue);
        t.via = read(h, hostlink::kCommandKey, hostlink::kViaValue);
        t.text = read(h, hostlink::kTxDataKey, hostlink::kStringValue);
        taken = t;
        return reg::SetStringValue(h, hostlink::kCommandKey, hostlink::kCommandValue, "");
    });
    if (failed) {
        failure = *failed;
        return std::nullopt;
    }
    return taken;
}

bool WriteOrSay(reg::HiveFile& hive, std::string_view key, std::string_view name,
                std::string_view value) {
    if (const std::optional<reg::HiveFailure> failed = hive.WriteString(key, name, value)) {
        std::fprintf(stderr, "orvel-host: %s\n", reg::FailureText(*failed).c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string call = "N0CALL";
    std::string version = "5.2.3";
    std::string folder;
    std::string status = "ORVEL running";
    std::string hivePath;
    std::optional<kiss::Target> tnc;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (i + 1 >= argc) return Usage();
        const char* v = argv[++i];
        if (a == "--call")
            call = v;
        else if (a == "--version")
            version = v;
        else if (a == "--folder")
            folder = v;
        else if (a == "--status")
            status = v;
        else if (a == "--hive")
            hivePath = v;
        else if (a == "--kiss" || a == "--kiss-serial") {
            std::string error;
            tnc =
                a == "--kiss" ? kiss::ParseTcpTarget(v, error) : kiss::ParseSerialTarget(v, error);
            if (!tnc) {
                std::fprintf(stderr, "orvel-host: %s\n", error.c_str());
                return 2;
            }
        } else
            return Usage();
    }

    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    reg::HiveFile hive(hivePath);
    if (folder.empty()) {
        folder = (files::FolderOf(hive.Path()) / "ORVEL").string();
        if (int error = files::MakeFolders(folder)) {
            std::fprintf(stderr, "orvel-host: %s: %s\n", folder.c_str(),
                         files::ErrorText(error).c_str());
            return 2;
        }
    }
    if (!WriteOrSay(hive, hostlink::kMyCallKey, hostlink::kStringValue, call) ||
        !WriteOrSay(hive, hostlink::kSetKey, hostlink::kVersionValue, version) ||
        !WriteOrSay(hive, hostlink::kPathKey, hostlink::kStringValue, folder) ||
        !WriteOrSay(hive, hostlink::kStatusKey, hostlink::kStringValue, status))
        return 2;

    std::optional<kiss::Bridge> bridge;
    if (tnc) bridge.emplace(*tnc);
    std::string lastStatus = status;

    std::string to, via;
    std::string lastFailure;
    while (stop_requested == 0) {
        reg::HiveFailure failure;
        if (const std::optional<Taken> t = TakeCommand(hive, failure)) {
            if (t->command == hostlink::kSetToVia) {
                to = t->to;
                via = t->via;
            } else {
                const std::string line = hostlink::MonitorLine(call, to, via, t->text) + "\n";
                std::fwrite(line.data(), 1, line.size(), stdout);
                std::fflush(stdout);
                if (bridge) bridge->HandOff(call, to, via, t->text);
            }
        } else if (failure.error != 0) {
            // Said once per kind of failure, not at every poll.
            const std::string text = reg::FailureText(failure);
            if (text != lastFailure) std::fprintf(stderr, "orvel-host: %s\n", text.c_str());
            lastFailure = text;
        }
        if (bridge) {
            bridge->Pump();
            for (const std::string& m : bridge->TakeMessages()) {
                std::fprintf(stderr, "orvel-host: %s\n", m.c_str());
            }
            if (bridge->Status() != lastStatus &&
                WriteOrSay(hive, hostlink::kStatusKey, hostlink::kStringValue, bridge->Status())) {
                lastStatus = bridge->Status();
            }
        }
        const timespec pause{0, 50'000'000};
        ::nanosleep(&pause, nullptr);
    }
    return WriteOrSay(hive, hostlink::kStatusKey, hostlink::kStringValue, hostlink::kHostTerminated)
               ? 0
               : 2;
}
