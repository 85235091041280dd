#!/usr/bin/env python3
"""Frames from orvel-decode read back by a real APRS decoder.

Generates $GPGGA/$GPRMC pairs with correct checksums for positions on both
hemispheres, both sides of the prime meridian and of 100 degrees, speeds of
0 to 199 knots and courses of 0 to 359 degrees; has orvel-decode turn them
into APRS and MIC-E frames (several symbols, all eight MIC-E messages) and
checks that decode_aprs (Debian package direwolf) reads back latitude,
longitude, speed, course, altitude, symbol and message within the format's
resolution.

usage: decode_aprs_interop.py ORVEL_DECODE
Exit status 77 (skipped) when decode_aprs is not installed.
"""

import math
import re
import shutil
import subprocess
import sys

SKIP = 77
CALL = "EA4XYZ-9"
KNOTS_TO_MPH = 1.15078  # the decoder shows speeds in statute miles per hour

# Symbol -> the start of the decoder's description of it.
SYMBOLS = {
    "/>": "normal car",
    "/[": "Human",
    "/k": "truck",
    "\\k": "SUV",
    "/-": "House",
    "/j": "JEEP",
    "/<": "motorcycle",
    "/v": "VAN",
}

MESSAGES = ["Off Duty", "En Route", "In service", "Returning",
            "Committed", "Special", "Priority", "Emergency"]

# Latitude and longitude in whole degrees and minutes with four decimals;
# the frames carry two.
LATITUDES = [(48, 51.1234, "N"), (34, 47.0599, "S"), (0, 0.5, "N"), (89, 59.9999, "S"),
             (10, 9.0712, "N")]
LONGITUDES = [(2, 21.0456, "E"), (2, 21.0456, "W"), (9, 59.9999, "E"), (10, 0.0, "W"),
              (58, 7.0301, "E"), (99, 59.99, "W"), (100, 0.0, "E"), (105, 9.1, "W"),
              (109, 59.99, "E"), (110, 0.03, "W"), (165, 30.0, "E"), (179, 59.99, "W")]
SPEEDS = [0, 1, 9, 10, 55, 99, 100, 150, 199]        # knots; sent with .3
COURSES = [0, 1, 45, 99, 100, 180, 245, 300, 359]    # degrees; sent with .3
ALTITUDES = [35.2, 0.4, 1102.0, 2999.9, 8848.0]      # metres


def with_checksum(body):
    cs = 0
    for ch in body.encode("ascii"):
        cs ^= ch
    return "$%s*%02X" % (body, cs)


def cases():
    """Every latitude with every longitude, speeds, courses and altitudes
    cycling through their lists."""
    i = 0
    for lat in LATITUDES:
        for lon in LONGITUDES:
            yield {"lat": lat, "lon": lon, "speed": SPEEDS[i % len(SPEEDS)],
                   "course": COURSES[(i * 5 + 2) % len(COURSES)],
                   "alt": ALTITUDES[i % len(ALTITUDES)]}
            i += 1


def sentences(case, second):
    (ld, lm, lh), (od, om, oh) = case["lat"], case["lon"]
    lat = "%02d%07.4f" % (ld, lm)
    lon = "%03d%07.4f" % (od, om)
    t = "12%02d%02d" % (second // 60 % 60, second % 60)
    gga = with_checksum("GPGGA,%s,%s,%s,%s,%s,1,08,0.9,%.1f,M,46.9,M,," %
                        (t, lat, lh, lon, oh, case["alt"]))
    rmc = with_checksum("GPRMC,%s,A,%s,%s,%s,%s,%d.3,%d.3,230394,003.1,W" %
                        (t, lat, lh, lon, oh, case["speed"], case["course"]))
    return [gga, rmc]


def run_orvel_decode(tool, args, batch):
    log = "".join(s + "\r\n" for i, c in enumerate(batch) for s in sentences(c, i))
    out = subprocess.run([tool, "--frame"] + args, input=log.encode("latin-1"),
                         capture_output=True, check=True).stdout
    lines = out.split(b"\n")[:-1]
    # One line after each sentence; the one after the $GPRMC has every field
    # of the case.
    if len(lines) != 2 * len(batch):
        raise AssertionError("orvel-decode printed %d lines for %d sentences"
                             % (len(lines), 2 * len(batch)))
    return lines[1::2]


def run_decoder(frames):
    out = subprocess.run(["decode_aprs"], input=b"".join(f + b"\n" for f in frames),
                         capture_output=True, check=True).stdout
    text = re.sub(rb"\x1b\[[0-9;]*[A-Za-z]", b"", out).decode("latin-1")
    blocks, current = [], None
    for line in text.split("\n"):
        if line.startswith(CALL + ">"):
            current = []
            blocks.append(current)
        elif current is not None:
            current.append(line)
    if len(blocks) != len(frames):
        raise AssertionError("decode_aprs gave %d reports for %d frames:\n%s"
                             % (len(blocks), len(frames), text))
    return ["\n".join(b) for b in blocks]


POSITION = re.compile(r"([NS]) (\d+) (\d+\.\d+), ([EW]) (\d+) (\d+\.\d+)")


def check(frame, report, case, symbol, message, failures):
    def fail(what):
        failures.append("%s\n  %s\n  decoded: %s" % (what, frame.decode("latin-1"),
                                                     report.strip().replace("\n", " | ")))

    m = POSITION.search(report)
    if not m:
        return fail("no position")
    for (deg, minutes, hemi), (h, d, mm) in ((case["lat"], m.group(1, 2, 3)),
                                             (case["lon"], m.group(4, 5, 6))):
        sent_minutes = math.floor(round(minutes * 100, 6)) / 100  # cut, not rounded
        if h != hemi or int(d) != deg or abs(float(mm) - sent_minutes) > 1e-6:
            fail("position %s %d %.4f read as %s %s %s" % (hemi, deg, minutes, h, d, mm))
    m = re.search(r"(\d+) MPH", report)
    if not m or abs(int(m.group(1)) - case["speed"] * KNOTS_TO_MPH) > 0.51:
        fail("speed %d knots" % case["speed"])
    m = re.search(r"course (\d+)", report)
    course = int(m.group(1)) if m else 0  # a course of 0 means unknown and is not shown
    if course != case["course"]:
        fail("course %d read as %d" % (case["course"], course))
    if message is None:
        feet = math.floor(case["alt"] / 0.3048 + 0.5)
        m = re.search(r"alt (-?\d+) ft", report)
        if not m or int(m.group(1)) != feet:
            fail("altitude %d ft" % feet)
    else:
        if message.lower() not in report.lower():
            fail("message %s" % message)
    if SYMBOLS[symbol] not in report:
        fail("symbol %s (%s)" % (symbol, SYMBOLS[symbol]))


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    tool = sys.argv[1]
    if shutil.which("decode_aprs") is None:
        print("SKIPPED: decode_aprs is not installed (Debian package direwolf)")
        return SKIP

    all_cases = list(cases())
    runs = []
    for i, symbol in enumerate(SYMBOLS):
        path = ["--path", "WIDE1-1,WIDE2-1"] if i % 2 else []
        runs.append((["aprs", "--call", CALL, "--symbol", symbol, "--text", "Test"] + path,
                     symbol, None))
    for i, message in enumerate(MESSAGES):
        symbol = list(SYMBOLS)[i % len(SYMBOLS)]
        path = ["--path", "WIDE2-2"] if i % 2 else []
        runs.append((["mic-e", "--call", CALL, "--symbol", symbol, "--text", "Test",
                      "--message", message] + path, symbol, message))

    failures, checked = [], 0
    for args, symbol, message in runs:
        frames = run_orvel_decode(tool, args, all_cases)
        reports = run_decoder(frames)
        for frame, report, case in zip(frames, reports, all_cases):
            check(frame, report, case, symbol, message, failures)
            checked += 1
    for f in failures:
        print("FAIL:", f)
    print("%d frames checked, %d failures" % (checked, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
