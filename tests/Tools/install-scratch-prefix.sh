#!/usr/bin/env bash
# cmake --install into a scratch prefix registers the driver and the data
# source where ODBCSYSINI points; outside /etc the driver's own file is read
# only through ORVEXINI, so the step says so, and with the setting it names
# the wide calls bring non-ASCII text back intact.
set -euo pipefail
scratch="$(mktemp -d)"
server=""
trap '[ -z "$server" ] || { kill $server 2>/dev/null; wait $server 2>/dev/null; } || true; rm -rf "$scratch"' EXIT
mkdir "$scratch/odbc" "$scratch/home"
export ODBCSYSINI="$scratch/odbc" ODBCINI="$scratch/odbc/user.ini" HOME="$scratch/home"
unset ORVEXINI
cd "$scratch"
output="$(cmake --install "$ORVEX_BUILD_DIR" --prefix "$scratch/prefix" 2>&1)"
echo "$output" | grep -v "^-- Installing"
odbcinst -q -d | grep -qxF "[Orvex Impala ODBC Driver]" || { echo "the driver is not registered"; exit 1; }
odbcinst -q -s | grep -qxF "[Orvex Impala]" || { echo "the data source is not registered"; exit 1; }
setting="ORVEXINI=$scratch/prefix/etc/orvex.impalaodbc.ini"
grep -qF "$setting" <<<"$output" || { echo "the install step does not name $setting"; exit 1; }

"$ORVEX_HS2SERVER" --port 0 --port-file "$scratch/port" --data "$ORVEX_DATA_DIR/sample.sql" >/dev/null &
server=$!
until [ -s "$scratch/port" ]; do kill -0 $server; sleep 0.05; done
sed "s/^Port=.*/Port=$(cat "$scratch/port")/" "$scratch/prefix/etc/orveximpalaodbc/odbc.ini" >"$scratch/dsn.ini"
odbcinst -i -s -l -f "$scratch/dsn.ini" >/dev/null
export "$setting"
wide="$(echo "SELECT 'Grüß Gott 👋'" | iusql -v -b -d'|' "Orvex Impala")"
echo "$wide"
grep -qxF "Grüß Gott 👋" <<<"$wide" || { echo "iusql did not bring the wide text back"; exit 1; }
