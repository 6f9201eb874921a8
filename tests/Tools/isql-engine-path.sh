#!/usr/bin/env bash
# isql -v and iusql through a data source without UseNativeQuery: the driver's
# SQL engine takes the ODBC escapes, and the server receives the Impala SQL the
# driver wrote (its call log), not the text as typed; isql's help and help
# TABLE are answered by the catalog functions.
set -euo pipefail
scratch="$(mktemp -d)"
"$ORVEX_HS2SERVER" --port 0 --port-file "$scratch/port" --call-log "$scratch/calls" \
  --data "$ORVEX_DATA_DIR/sample.sql" >/dev/null &
server=$!
trap 'kill $server 2>/dev/null || true; wait $server 2>/dev/null || true; rm -rf "$scratch"' EXIT
until [ -s "$scratch/port" ]; do kill -0 $server; sleep 0.05; done
. "$(dirname "$0")/odbc-setup.sh" "$(cat "$scratch/port")"
trap 'kill $server 2>/dev/null || true; wait $server 2>/dev/null || true; rm -rf "$scratch" "$odbc_dir"' EXIT
# A second data source: the shipped one without UseNativeQuery.
sed -e 's/^\[Orvex Impala\]$/[Orvex Impala SQL]/' -e '/^UseNativeQuery=/d' "$odbc_dir/odbc.ini" >"$scratch/engine.ini"
cat "$scratch/engine.ini" >>"$odbc_dir/odbc.ini"
dsn="Orvex Impala SQL"

narrow="$(echo "SELECT c.id, {fn CONCAT(c.name, '!')}, {fn YEAR(c.since)}, g.language FROM {oj sales.customers c LEFT OUTER JOIN greetings g ON g.id = c.id * 2} WHERE c.id < 4 ORDER BY c.id" |
  isql -v -b -d'|' "$dsn")"
echo "$narrow"
for expected in "1|Ada Lovelace!|2019|Deutsch" "2|Émile Zola!|2020|Русский" "3|Søren Kierkegaard!|2021|Emoji"; do
  grep -qxF "$expected" <<<"$narrow" || { echo "isql did not answer: $expected"; exit 1; }
done
grep -qF 'CONCAT(`c`.`name`, '"'!'"' )' "$scratch/calls" || { echo "the server did not receive the engine's text"; exit 1; }
! grep -qF '{fn' "$scratch/calls" || { echo "an escape reached the server"; exit 1; }

wide="$(echo "SELECT id, {fn CONCAT('Ünïcödé ✓ ', '中文')} FROM greetings WHERE id = {fn ABS(-5)}" | iusql -v -b -d'|' "$dsn")"
echo "$wide"
grep -qxF "5|Ünïcödé ✓ 中文" <<<"$wide" || { echo "iusql did not bring the wide text back"; exit 1; }

# isql's help lists the tables (SQLTables) and help TABLE a table's columns (SQLColumns).
catalog="$(printf '%s\n' "help" "help customers" | isql -v -b -d'|' "$dsn")"
echo "$catalog"
for expected in "Impala|default|greetings|TABLE|" "Impala|sales|customers|TABLE|" "Impala|wide|wide_table|TABLE|" \
  "Impala|sales|customers|id|4|INTEGER|" "Impala|sales|customers|name|12|STRING|"; do
  grep -qF "$expected" <<<"$catalog" || { echo "isql help did not list: $expected"; exit 1; }
done
