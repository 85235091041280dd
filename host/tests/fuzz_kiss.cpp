// Bytes from a TNC: the KISS stream cut into frames, each read as a UI frame
// and written as a monitor line.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/ax25_kiss.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    kiss::Deframer deframer(512);
    for (const auto& frame : deframer.Feed(bytes)) {
        if (auto ui = ax25::DecodeUiFrame(frame)) {
            (void)ax25::MonitorLine(ui->header, ui->info);
            (void)ax25::ParseHeader(ax25::AddressText(ui->header.source),
                                    ax25::AddressText(ui->header.destination), "");
        }
    }
    (void)ax25::ParseHeader(bytes.substr(0, size / 3), bytes.substr(size / 3, size / 3),
                            bytes.substr(2 * (size / 3)));
    return 0;
}
