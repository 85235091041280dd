#!/usr/bin/env bash
# End to end as processes: the real ORVEL_GPS in a temporary installation
# folder, the receiver replay on a pseudo-terminal, the host double, all
# driven under a virtual X server through the demo with "Always every 30
# secs.": after "&Connect" the host double prints a MIC-E beacon built from a
# position of the replayed log, the beacon log holds its two lines, and
# "&Exit" writes the settings file and the manifest and ends with status 0.
#   demo_end_to_end.sh APP_DIR
set -uo pipefail
app=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
inst=$tmp/inst
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

unset DISPLAY
"$app/orvel-demo" --headless --always --no-force --beacons 1 --folder "$inst" \
    --shot "$tmp/window.png" --limit 120 || fail "the demo ended with status $?"

# The beacon: exactly one frame the program builds from a fix of the log.
"$app/orvel-decode" --frame mic-e --call N0CALL-9 --path WIDE1-1 --symbol '/>' \
    --text 'ORVEL GPS demo' --message 'En Route' "$inst/drive.log" >"$tmp/frames.txt" ||
    fail "orvel-decode failed"
beacon=$(head -n 1 "$inst/host.txt")
[[ $beacon == 'N0CALL-9>'??????',WIDE1-1:`'* ]] || fail "not a MIC-E beacon: $beacon"
grep -aqxF -- "$beacon" "$tmp/frames.txt" || fail "no position of the log gives $beacon"

# The beacon log: the monitor line and the frame text.
log=$inst/GPS_Position/Beacons.txt
[ "$(wc -l <"$log")" -eq 2 ] || fail "the beacon log holds $(wc -l <"$log") lines"
head -n 1 "$log" | grep -aq "N0CALL-9>${beacon:9:6},WIDE1-1 <UI>:"$'\r'"\$" ||
    fail "beacon log line 1: $(head -n 1 "$log" | cat -v)"
[ "$(sed -n 2p "$log")" = "${beacon#*:}"$'\r' ] || fail "beacon log line 2: $(sed -n 2p "$log" | cat -v)"

# "&Exit" saved: the settings file is newer than the start, the manifest is
# in the host's folder.
[ "$inst/ORVEL_GPS.ini" -nt "$inst/host.txt" ] || fail "the settings file was not written"
[ -s "$inst/ORVEL/ORVELAddOn5.bin" ] || fail "no manifest in the host's folder"
[ -s "$tmp/window.png" ] || fail "no picture of the window"
echo "PASS: $beacon"
