#!/usr/bin/env bash
# fuzz.sh BUILD_DIR SECONDS: replays every fuzz target's seed corpus, then
# fuzzes each target for SECONDS seconds (and at most 200000 inputs) from a
# scratch copy of its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="$1"; seconds="$2"
for corpus in fuzz/corpus/*/; do
  target="$(basename "$corpus")"
  binary="$dir/fuzz/$target"
  echo "Replaying the seed corpus of $target"
  "$binary" "$corpus"* >/dev/null 2>&1 || "$binary" "$corpus"*
  work="$(mktemp -d)"
  cp "$corpus"* "$work/"
  echo "Fuzzing $target for $seconds s"
  "$binary" -max_total_time="$seconds" -runs=200000 -max_len=4096 -print_final_stats=1 "$work" 2>&1 | tail -n 3
  rm -rf "$work"
done
