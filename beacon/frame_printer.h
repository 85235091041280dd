#pragma once

// Frames as monitor lines: builds a frame from the position fields after
// each accepted sentence, keeps the four output boxes between builds as the
// main window does, and renders them as the line the host would be handed,
// "SOURCE>DEST,PATH:frame text". Used by the command-line decoder.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "beacon/frame_builder.h"
#include "gps/log_decoder.h"
#include "gps/nmea.h"

namespace beacon {

// The four output boxes and the two result variables, as kept between builds.
struct OutputBoxes {
    std::string source, destination, path, frame_text, frame_text_without_grid, mic_e_destination;

    // Writes what a build wrote; boxes it did not reach keep their text.
    void Apply(const FrameOutputs& out);
};

// Source, ">", destination, "," and path when the path is not empty, ":",
// frame text, LF. The frame text's bytes are kept as they are.
std::string MonitorLine(const OutputBoxes& boxes);

// The settings a frame is built with, outside the position fields.
struct FrameSettings {
    OutputFormat format = OutputFormat::Aprs;
    std::string callsign = "NOCALL";
    std::string path;
    std::string symbol = "/>";
    std::string status_text;
    bool add_grid = false;
    std::string message_code = "111";  // "Off Duty"
};

class FramePrinter {
  public:
    explicit FramePrinter(FrameSettings settings) : settings_(std::move(settings)) {}

    // Remembers a `$GPGGA` / `$GPRMC` line as the last sentence of its kind
    // (the text from "$GPGGA" / "$GPRMC" on, without the line end), the way
    // reception keeps the last sentences for raw output.
    void NoteSentence(std::string_view line);
    // Remembers a decoded sentence of any talker as the last of its kind, as
    // received (a `$GNRMC` stays a `$GNRMC`).
    void NoteSentence(std::string_view sentence, gps::SentenceKind kind);

    // Builds the frame from the position fields as they stand and returns
    // the monitor line. A build that ends early leaves the boxes as they
    // were, so the line repeats the previous frame; before any frame was
    // built there is nothing to print.
    std::optional<std::string> Build(const NMEA::PositionFields& fields);

    // Builds after the decoder accepted its last sentence, from the position
    // fields as the main window then shows them: where the reaction to the
    // sentence empties the grid locator (a `$GPGGA` without a fix), the
    // frame is built without it.
    std::optional<std::string> BuildAfter(const NMEA::LogDecoder& decoder);

    const OutputBoxes& boxes() const { return boxes_; }

  private:
    FrameSettings settings_;
    std::string last_rmc_, last_gga_;
    OutputBoxes boxes_;
    bool any_written_ = false;
};

}  // namespace beacon
