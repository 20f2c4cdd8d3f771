#!/usr/bin/env bash
# Runs every benchmark program of a build folder.
set -eu
build=$1
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$b"
done
