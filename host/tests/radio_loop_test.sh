#!/usr/bin/env bash
# The radio path without a radio: two software modems (Dire Wolf) in a private
# network namespace. The first takes KISS on TCP port 8001 and modulates into a
# FIFO (ALSA's file plugin); socat carries that audio into the UDP audio input
# of the second, which serves what it decodes on KISS port 8002. The probe
# writes the beacons into the registry as the add-on does; the host bridge
# (orvel-host --kiss) hands them to the first; the probe checks what the second
# decoded.
# Dire Wolf listens on all addresses, so it never runs outside the namespace.
# Exit 77 (skipped) where namespaces or the programs are not available.
#
#   radio_loop_test.sh PROBE ORVEL-HOST
set -uo pipefail
for p in direwolf socat unshare ip; do
    command -v "$p" >/dev/null || { echo "SKIP: $p is not installed"; exit 77; }
done
if ! unshare -n true 2>/dev/null; then
    echo "SKIP: no private network namespace allowed here (unshare -n)"
    exit 77
fi
if [ "${1:-}" != --inside ]; then
    exec unshare -n "$0" --inside "$@"
fi
probe=$2
host=$3
dir=$(mktemp -d)
pids=()
finish() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$dir"
}
trap finish EXIT
ip link set lo up || { echo "SKIP: cannot bring up the loopback"; exit 77; }

cd "$dir"
mkfifo audio idle
cat > .asoundrc <<EOT
pcm.tofifo {
  type file
  slave.pcm "null"
  file "$dir/audio"
  format "raw"
}
EOT
modem() {  # NAME INPUT OUTPUT KISSPORT
    cat > "$1.conf" <<EOT
ADEVICE $2 $3
ARATE 44100
ACHANNELS 1
CHANNEL 0
MYCALL N0CALL
MODEM 1200
KISSPORT $4
AGWPORT 0
EOT
}
modem tx stdin tofifo 8001
modem rx udp:7355 null 8002
export HOME=$dir  # ALSA reads ~/.asoundrc
export XDG_CONFIG_HOME=$dir/config  # the registry hive of this run
# Datagrams of 1 KiB: the modem's UDP input takes at most 2000 bytes at once.
socat -u -b 1024 "PIPE:$dir/audio" UDP-SENDTO:127.0.0.1:7355 2> socat.log &
pids+=($!)
# The transmitting modem's audio input is a FIFO that this script holds open
# and never writes: it hears silence and never reaches the end of its input.
exec 3<>idle
direwolf -t 0 -c tx.conf <&3 > tx.log 2>&1 &
pids+=($!)
direwolf -t 0 -c rx.conf > rx.log 2>&1 &
pids+=($!)
# The host bridge, started before the modem listens: it reaches it when it
# comes.
"$host" --call EA4XYZ-9 --kiss 127.0.0.1:8001 > host.log 2>&1 &
pids+=($!)

"$probe" EA4XYZ-9 8002
rc=$?
if [ $rc -ne 0 ]; then
    echo "--- transmitting modem"; tail -n 20 tx.log
    echo "--- receiving modem"; tail -n 20 rx.log
    echo "--- host bridge"; cat host.log
    cat socat.log
fi
exit $rc
