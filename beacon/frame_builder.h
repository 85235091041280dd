#pragma once

// The frame builder: turns the position fields of the main window and the
// beacon settings into the four output boxes that describe one AX.25 UI frame
// (source, destination, digipeater path, frame text). Pure logic: the main
// window gathers the inputs from its controls and writes the outputs back.

#include <optional>
#include <string>
#include <string_view>

#include "gps/position_fields.h"

namespace beacon {

// The output format chosen by the option buttons of "Output Format".
enum class OutputFormat {
    None,   // no option set: nothing is written
    Aprs,   // Option1: APRS position report without timestamp
    MicE,   // Option8: MIC-E
    GpRmc,  // Option2: the last $GPRMC sentence as received
    GpGga,  // Option3: the last $GPGGA sentence as received
};

// Everything the builder reads, as the controls hold it (bytes of the ANSI
// code page).
struct FrameInputs {
    OutputFormat format = OutputFormat::None;
    std::string latitude;      // Label12, e.g. "4851.1234N"
    std::string longitude;     // Label13, e.g. "00221.0456E"
    std::string speed;         // Label9, knots, e.g. "012.3"
    std::string course;        // Label11, degrees with a decimal comma, e.g. "045,2"
    std::string altitude;      // Label21, metres; empty = no altitude piece
    std::string grid_locator;  // Label15
    std::string last_rmc;      // Label24
    std::string last_gga;      // Label25
    std::string path;          // Text7, digipeater path
    std::string callsign;      // CallSign
    std::string symbol;        // Form2.Text1: table identifier, then symbol code
    std::string status_text;   // Form2.Text6
    bool add_grid = false;     // Form2.Check6 checked
    std::string message_code;  // Form2.Label4, three of "0"/"1"
};

// What one build wrote. A build that fails part way leaves the boxes it had
// not reached unwritten (empty optionals), so they keep their old text; the
// boxes it did write keep their new text.
struct FrameOutputs {
    std::optional<std::string> source;                   // Text6, the callsign
    std::optional<std::string> destination;              // Text9
    std::optional<std::string> path;                     // Text10, digipeater path
    std::optional<std::string> frame_text;               // Text8
    std::optional<std::string> frame_text_without_grid;  // trama_tx
    std::optional<std::string> mic_e_destination;        // address
};

// Takes the position pieces of a frame (latitude, longitude, speed, course,
// altitude, grid locator) from the position fields as shown.
void TakePosition(FrameInputs& in, const NMEA::PositionFields& fields);

// Destination of APRS and raw output: the software identifier.
inline constexpr const char* kSoftwareDestination = "APQV03";

FrameOutputs BuildOutputFrame(const FrameInputs& in);

// The APRS position report information field (no grid suffix), or nothing
// when a number cannot be written (the build then ends before any box).
std::optional<std::string> AprsPositionReport(const FrameInputs& in);

}  // namespace beacon
