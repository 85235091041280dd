#pragma once

// The station of the worked examples, shared by the frame builder's tests and
// its benchmark: Paris, a car, 12.3 knots, message "Off Duty". Callers set
// what their example changes (course, path, grid option, raw sentences).

#include "beacon/frame_builder.h"

inline beacon::FrameInputs ParisStation(beacon::OutputFormat format) {
    beacon::FrameInputs in;
    in.format = format;
    in.latitude = "4851.1234N";
    in.longitude = "00221.0456E";
    in.speed = "012.3";
    in.course = "045,2";
    in.altitude = "35.2";
    in.grid_locator = "JN18EU";
    in.path = "WIDE1-1";
    in.callsign = "EA4XYZ-9";
    in.symbol = "/>";
    in.status_text = "Mobile";
    in.add_grid = false;
    in.message_code = "111";
    return in;
}
