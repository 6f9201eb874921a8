#!/usr/bin/env bash
# isql -v against the shipped data source where nothing listens: the record
# printed is the driver's own.
set -euo pipefail
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
. "$(dirname "$0")/odbc-setup.sh" "$port"
output="$(isql -v "$dsn" </dev/null 2>&1 || true)"
echo "$output"
grep -q '\[Orvex\]\[ImpalaODBC\] (101006) Communication with the server failed: connect() failed: Connection refused' <<<"$output"
! grep -q 'Driver Manager' <<<"$output"
