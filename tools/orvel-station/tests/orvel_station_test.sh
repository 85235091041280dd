#!/usr/bin/env bash
# orvel-station in a copy of the installation folder whose ORVEL_GPS is a
# stand-in that records the host's values it finds at its start: the bridge
# has written them before the add-on starts, and ends with it.
#   orvel_station_test.sh APP_DIR
set -euo pipefail
app=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export XDG_CONFIG_HOME=$dir/config
cp "$app/orvel-station" "$app/orvel-host" "$app/orvel-reg" "$dir/"
cat > "$dir/ORVEL_GPS" <<'EOT'
#!/bin/sh
here=$(dirname "$0")
"$here/orvel-reg" get 'Software\ORVEL\Set' Version > "$here/seen"
"$here/orvel-reg" get 'Software\ORVEL\MyCall' String >> "$here/seen"
exit 3
EOT
chmod +x "$dir/ORVEL_GPS"
# An earlier run's end is in the hive.
"$dir/orvel-reg" set 'Software\ORVEL\Status' String 'orvel terminated!'
rc=0
"$dir/orvel-station" --call EA4XYZ-9 || rc=$?
fail() { echo "FAIL: $*"; exit 1; }
[ $rc -eq 3 ] || fail "exit status $rc, not the add-on's 3"
[ "$(cat "$dir/seen")" = "$(printf '5.2.3\nEA4XYZ-9')" ] || fail "the add-on saw: $(cat "$dir/seen")"
status=$("$dir/orvel-reg" get 'Software\ORVEL\Status' String)
[ "$status" = "orvel terminated!" ] || fail "the bridge did not end: Status is $status"
# A bridge that cannot start ends the launcher with its status.
rc=0
"$dir/orvel-station" --kiss nowhere 2>/dev/null || rc=$?
[ $rc -eq 2 ] || fail "a wrong TNC gave status $rc"
echo "orvel-station: the add-on found the host's values and the bridge ended with it"
