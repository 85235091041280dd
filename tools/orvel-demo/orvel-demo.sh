#!/usr/bin/env bash
# orvel-demo: ORVEL_GPS on a made-up drive, handing its beacons to the host
# double.
#
# Prepares a private installation folder (the program, its control library,
# a settings file that lets the speed rules decide, the logs folder), a
# private registry hive with the host double orvel-host in it (callsign,
# version 5.2.3, its folder), a receiver replaying the drive of orvel-drive on
# a pseudo-terminal linked as ports/com1, and starts ORVEL_GPS there.
#
# With a display, the window is yours: press "&Connect" and watch the
# position, the heading band and the beacons the host double prints; the demo
# ends when the program does. Without one (or with --headless) it runs under a
# virtual X server, presses "&Connect" and "Force Tx" itself, prints what the
# host double receives, saves a picture of the window and ends through
# "&Exit" after a few beacons. Ctrl-C ends everything it started.
set -uo pipefail

app=$(cd "$(dirname "$(readlink -f "$0")")" && pwd)

usage() {
    cat >&2 <<'EOF'
usage: orvel-demo [--headless] [--beacons N] [--always] [--no-force] [--log FILE]
                  [--folder DIR] [--shot FILE.png] [--limit SECONDS]
  --headless    run under a virtual X server even when a display is there
  --beacons N   headless: end after N beacons (default 4)
  --always      "Always every 30 secs." instead of the speed rules
  --no-force    headless: do not press "Force Tx"
  --log FILE    replay this receiver log instead of the made-up drive
  --folder DIR  build the installation in DIR and keep it (default: a
                temporary folder, removed at the end)
  --shot FILE   headless: where to save the picture (default: demo.png
                beside this program)
  --limit S     headless: give up after S seconds (default 240)
EOF
    exit 2
}

headless=0
beacons=4
always=0
force=1
log=""
folder=""
shot="$app/demo.png"
limit=240
while [ $# -gt 0 ]; do
    case "$1" in
        --headless) headless=1 ;;
        --beacons) [ $# -ge 2 ] || usage; beacons=$2; shift ;;
        --always) always=1 ;;
        --no-force) force=0 ;;
        --log) [ $# -ge 2 ] || usage; log=$(readlink -f "$2"); shift ;;
        --folder) [ $# -ge 2 ] || usage; folder=$2; shift ;;
        --shot) [ $# -ge 2 ] || usage; shot=$2; shift ;;
        --limit) [ $# -ge 2 ] || usage; limit=$2; shift ;;
        *) usage ;;
    esac
    shift
done
[ -n "${DISPLAY:-}" ] || headless=1

# A child that has ended but was not waited for yet does not count.
running() {
    local state
    state=$(sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null) && [[ -n $state && $state != Z* ]]
}
say() { printf 'orvel-demo: %s\n' "$*"; }
fail() {
    say "$*" >&2
    exit 1
}

# --- Everything started is ended on the way out, Ctrl-C included. --------
pids=()
program=""
xvfb=""
cleanup() {
    local p
    [ -n "$program" ] && kill "$program" 2>/dev/null && wait "$program" 2>/dev/null
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null
        wait "$xvfb" 2>/dev/null
    fi
    [ -n "$folder" ] || rm -rf "$work"
}
trap cleanup EXIT
trap 'say "interrupted"; exit 130' INT TERM

# --- The private installation folder and registry hive. -------------------
if [ -n "$folder" ]; then
    mkdir -p "$folder" || fail "cannot create $folder"
    work=$(cd "$folder" && pwd)
else
    work=$(mktemp -d "${TMPDIR:-/tmp}/orvel-demo.XXXXXX") || fail "no temporary folder"
fi
mkdir -p "$work/GPS_Position" "$work/ports" "$work/config" "$work/ORVEL" "$work/runtime"
chmod 700 "$work/runtime"
cp "$app/ORVEL_GPS" "$work/ORVEL_GPS" || fail "$app/ORVEL_GPS is missing"
ln -sfn "$app/plugins" "$work/plugins"
[ -e "$app/ORVELGPS.chm" ] && ln -sfn "$app/ORVELGPS.chm" "$work/ORVELGPS.chm"
[ -d "$app/help" ] && ln -sfn "$app/help" "$work/help"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"

# MIC-E beacons with the speed rules: 30 s / 2 min moving, every 30 minutes
# stopped, so the first beacon goes out three seconds after the first fix and
# then as the speed says; every beacon is logged.
sed -e 's/^GPSMode=[^\r]*/GPSMode=4/' \
    -e 's/^DigiPath=[^\r]*/DigiPath=WIDE1-1/' \
    -e "s/^Always=[^\r]*/Always= $always/" \
    -e 's/^Beacon Mode1=[^\r]*/Beacon Mode1=1/' \
    -e 's/^Beacon Mode2=[^\r]*/Beacon Mode2=0/' \
    -e 's/^Stoped Mode1=[^\r]*/Stoped Mode1=0/' \
    -e 's/^Stoped Mode2=[^\r]*/Stoped Mode2=1/' \
    -e 's/^Message=[^\r]*/Message=En Route/' \
    -e 's/^BText=[^\r]*/BText=ORVEL GPS demo/' \
    -e 's/^Symbol=[^\r]*/Symbol=\/>/' \
    -e 's/^Log Beacons=[^\r]*/Log Beacons= 1/' \
    "$app/ORVEL_GPS.ini" >"$work/ORVEL_GPS.ini" || fail "$app/ORVEL_GPS.ini is missing"

# --- The host double. ---------------------------------------------------------
call=N0CALL-9
: >"$work/host.txt"
"$app/orvel-host" --call "$call" --version 5.2.3 --folder "$work/ORVEL" >"$work/host.txt" &
pids+=($!)
for _ in $(seq 50); do
    "$app/orvel-reg" get 'Software\ORVEL\MyCall' String >/dev/null 2>&1 && break
    sleep 0.1
done
say "host double $call, version 5.2.3, folder $work/ORVEL"

# --- The receiver. ------------------------------------------------------------
if [ -z "$log" ]; then
    log="$work/drive.log"
    "$app/orvel-drive" >"$log" || fail "orvel-drive failed"
fi
"$app/orvel-replay" --dir "$work" --port 1 "$log" >/dev/null &
pids+=($!)
for _ in $(seq 50); do
    [ -e "$work/ports/com1" ] && break
    sleep 0.1
done
[ -e "$work/ports/com1" ] || fail "the receiver replay did not start"
say "receiver replaying $(basename "$log") as port 1"

# --- The display. -------------------------------------------------------------
if [ "$headless" = 1 ]; then
    command -v Xvfb >/dev/null || fail "Xvfb is missing (bash .ci/deps installs it)"
    command -v xdotool >/dev/null || fail "xdotool is missing (bash .ci/deps installs it)"
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "the virtual X server did not start"
    export DISPLAY=":$(head -n 1 "$work/display")"
    say "virtual X server on $DISPLAY"
fi

# --- The program. -------------------------------------------------------------
(cd "$work" && exec env -u QT_QPA_PLATFORM ./ORVEL_GPS) &
program=$!
say "ORVEL_GPS started in $work"

# Prints the host double's new lines; gives how many it has printed.
shown=0
show_host() {
    local total
    total=$(wc -l <"$work/host.txt")
    if [ "$total" -gt "$shown" ]; then
        sed -n "$((shown + 1)),${total}p" "$work/host.txt" | cat -v | sed 's/^/host: /'
        shown=$total
    fi
}

if [ "$headless" = 0 ]; then
    say "press \"&Connect\" (port 1) in the window; close it to end"
    while running "$program"; do
        show_host
        sleep 0.5
    done
    show_host
    wait "$program"
    status=$?
    program=""
    exit "$status"
fi

# Headless: the window by its caption, its controls by their place.
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^ORVEL GPS AddOn' 2>/dev/null | head -n 1)
[ -n "$wid" ] || fail "the window did not appear"
eval "$(xdotool getwindowgeometry --shell "$wid")"
# The window is the menu bar, the client area (583 x 403 pixels) and the
# status line (20 pixels).
menu=$((HEIGHT - 403 - 20))
click() { xdotool mousemove --window "$wid" "$1" "$(($2 + menu))" click 1; }
sleep 1
say "pressing \"&Connect\""
click 79 62

start=$SECONDS
forced=0
while [ "$(wc -l <"$work/host.txt")" -lt "$beacons" ]; do
    show_host
    running "$program" || fail "ORVEL_GPS ended early"
    [ $((SECONDS - start)) -lt "$limit" ] || fail "no $beacons beacons in $limit seconds"
    if [ "$force" = 1 ] && [ "$forced" = 0 ] && [ $((SECONDS - start)) -ge 8 ]; then
        say "pressing \"Force Tx\""
        click 520 263
        forced=1
    fi
    sleep 0.5
done
show_host
sleep 1.5
if "$app/orvel-shot" "$wid" "$shot"; then say "window saved to $shot"; fi

say "choosing \"&Exit\""
click 30 $((-menu / 2))
sleep 0.5
xdotool key e
for _ in $(seq 100); do
    running "$program" || break
    sleep 0.1
done
if running "$program"; then fail "ORVEL_GPS did not end through \"&Exit\""; fi
wait "$program"
status=$?
program=""
say "ORVEL_GPS ended with status $status after $shown beacons"
exit "$status"
