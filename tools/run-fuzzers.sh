#!/usr/bin/env bash
# Runs every fuzz target for the given seconds, all at once, each from its seed corpus.
# Fails when any target finds a crash, a leak or undefined behaviour.
set -u
dir=$(cd "$1" && pwd) seconds=$2
src=$(cd "$(dirname "$0")/.." && pwd)/fuzz/corpus
work=$(mktemp -d)
pids=() names=()
for target in "$dir"/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target"); name=${name#fuzz_}
  mkdir -p "$work/$name"
  seeds=()
  [ -d "$src/$name" ] && seeds=("$src/$name")
  ( cd "$work" && "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 \
      "$work/$name" "${seeds[@]}" >"$work/$name.log" 2>&1 ) &
  pids+=($!) names+=("$name")
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${names[$i]}: clean"
  else
    echo "fuzz ${names[$i]}: FINDING"; tail -n 60 "$work/${names[$i]}.log"; status=1
  fi
done
rm -rf "$work"
exit $status
