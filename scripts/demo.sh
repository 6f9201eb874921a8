#!/usr/bin/env bash
# demo.sh: installs what is missing, builds, starts the HiveServer2 test server
# on the sample data on a free loopback port, installs the driver with its
# shipped configuration into a scratch directory, registers it and a data
# source with unixODBC there, queries the server with isql and iusql, then once
# more through the driver's SQL engine with a second data source, stops it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build

work="$(mktemp -d)"
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "Starting the test server (building the 1,000,000-row benchmark table takes a moment)..."
build/TestServer/hs2server --port 0 --port-file "$work/port" \
  --data TestServer/data/sample.sql --data TestServer/data/bench.sql >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 1 600); do
  [ -s "$work/port" ] && break
  kill -0 "$server_pid" 2>/dev/null || { cat "$work/server.log"; exit 1; }
  sleep 0.1
done
port="$(cat "$work/port")"
echo "Test server listening on 127.0.0.1:$port"

# unixODBC's files of this demo only: the system's stay untouched.
export ODBCSYSINI="$work/odbc" ODBCINI="$work/odbc/user.ini"
mkdir -p "$ODBCSYSINI"
cmake --install build --prefix "$work/install" >/dev/null
export ORVEXINI="$work/install/etc/orvex.impalaodbc.ini"
sed "s/^Port=.*/Port=$port/" "$work/install/etc/orveximpalaodbc/odbc.ini" >"$work/demo.ini"
odbcinst -i -s -l -f "$work/demo.ini" >/dev/null
echo "Registered with unixODBC in $ODBCSYSINI:"
odbcinst -q -d
odbcinst -q -s
# The demo's queries through the driver manager and the driver, as an
# application runs them; the last one through the wide calls.
printf '%s\n' \
  "SHOW DATABASES" \
  "SELECT id, language, greeting FROM greetings ORDER BY id" \
  "SELECT c.name, o.amount, o.placed FROM sales.orders o JOIN sales.customers c ON c.id = o.customer_id ORDER BY o.id" \
  "SELECT count(*) AS row_count, min(id), max(id) FROM bench.million" |
  isql -v -m40 "Orvex Impala"
echo "SELECT 'Grüß Gott, Привет, こんにちは 👋' AS wide_text" | iusql -v -m60 "Orvex Impala"
# A second data source without UseNativeQuery: the driver's SQL engine parses
# the ODBC SQL, escapes and all, and sends the server the Impala SQL it writes.
sed -e 's/^\[Orvex Impala\]$/[Orvex Impala SQL]/' -e '/^UseNativeQuery=/d' "$work/demo.ini" >"$work/demo-sql.ini"
odbcinst -i -s -l -f "$work/demo-sql.ini" >/dev/null
echo "SELECT c.id, c.name, {fn UCASE(c.city)} AS city, {fn YEAR(c.since)} AS since_year, g.greeting FROM {oj sales.customers c LEFT OUTER JOIN greetings g ON g.id = c.id + 1} ORDER BY c.id" |
  isql -v -m40 "Orvex Impala SQL"
