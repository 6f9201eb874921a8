#!/usr/bin/env bash
# isql -v against the shipped data source where nothing listens: the record
# printed is the driver's own.
set -euo pipefail
# The port stays bound, never listening, while isql runs, so no server of a
# test running beside this one can be given it: connecting is refused.
coproc holder { python3 -c 'import socket, sys
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1], flush=True)
sys.stdin.read()'; }
read -r port <&"${holder[0]}"
. "$(dirname "$0")/odbc-setup.sh" "$port"
output="$(isql -v "$dsn" </dev/null 2>&1 || true)"
echo "$output"
grep -q '\[Orvex\]\[ImpalaODBC\] (101006) Communication with the server failed: connect() failed: Connection refused' <<<"$output"
! grep -q 'Driver Manager' <<<"$output"
