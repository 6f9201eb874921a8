#!/usr/bin/env bash
# isql -v and iusql answer the demo's queries with the shipped configuration;
# the wide query's non-ASCII text comes back intact through UTF-16. Decimals
# come as the driver writes them into character buffers, without a leading zero.
set -euo pipefail
scratch="$(mktemp -d)"
"$ORVEX_HS2SERVER" --port 0 --port-file "$scratch/port" --data "$ORVEX_DATA_DIR/sample.sql" >/dev/null &
server=$!
trap 'kill $server 2>/dev/null || true; wait $server 2>/dev/null || true; rm -rf "$scratch"' EXIT
until [ -s "$scratch/port" ]; do kill -0 $server; sleep 0.05; done
. "$(dirname "$0")/odbc-setup.sh" "$(cat "$scratch/port")"
trap 'kill $server 2>/dev/null || true; wait $server 2>/dev/null || true; rm -rf "$scratch" "$odbc_dir"' EXIT

narrow="$(printf '%s\n' \
  "SELECT id, language, greeting FROM greetings ORDER BY id" \
  "SELECT c.name, o.amount FROM sales.orders o JOIN sales.customers c ON c.id = o.customer_id ORDER BY o.id" |
  isql -v -b -d'|' "$dsn")"
echo "$narrow"
for expected in "1|English|Hello, world" "4|Русский|Привет, мир" "6|Emoji|👋🌍" "Émile Zola|1234.50" "Søren Kierkegaard|.01"; do
  grep -qF "$expected" <<<"$narrow" || { echo "isql did not answer: $expected"; exit 1; }
done

# The statement goes in through the wide calls: its literal comes back intact
# only when the driver reads unixODBC's UTF-16. (iusql prints the table's wide
# column by the low bytes of its characters, so isql checks that text above.)
wide="$(echo "SELECT id, 'Ünïcödé ✓ 中文' FROM greetings WHERE id = 5" | iusql -v -b -d'|' "$dsn")"
echo "$wide"
grep -qxF "5|Ünïcödé ✓ 中文" <<<"$wide" || { echo "iusql did not bring the wide text back"; exit 1; }
