#!/usr/bin/env bash
# Runs one libFuzzer target of the fuzz preset in parallel workers (fork mode:
# a crash is kept and the run goes on), growing a working corpus under
# build/fuzz/work/NAME from the seeds in fuzz/corpus/.
# Usage: scripts/fuzz.sh NAME RUNS [WORKERS] [extra libFuzzer flags]
#   NAME: a target of fuzz/targets.cmake, or "level" (the template target on level seeds only).
#   RUNS: runs in all, shared out among the workers.
set -euo pipefail
cd "$(dirname "$0")/.."

name="$1"
runs="$2"
workers="${3:-4}"
shift $(($# < 3 ? $# : 3))

program="fuzz_$name"
seeds=("fuzz/corpus/$name")
case "$name" in
  level) program=fuzz_template ;;
  template) seeds+=(fuzz/corpus/level) ;;
esac
# Content files run to tens of KiB; a save file or an input script is far smaller.
case "$name" in
  save_store) max_len=4096 ;;
  input_script) max_len=256 ;;
  *) max_len=65536 ;;
esac

root="$PWD"
work="$root/build/fuzz/work/$name"
mkdir -p "$work/corpus" "$work/crashes"
seeds=("${seeds[@]/#/$root/}")
# The workers' files and the folders the targets make, under TMPDIR (a memory-backed one is faster).
scratch=$(mktemp -d -t "sr-fuzz-$name.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$work"
TMPDIR="$scratch" "$root/build/fuzz/fuzz/$program" corpus "${seeds[@]}" \
  -fork="$workers" -ignore_crashes=1 -runs="$runs" -max_len="$max_len" \
  -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work/crashes/" "$@" >fuzz.log 2>&1 || true
# The last status line of the fork: runs, runs a second and the crash count so far.
grep -E '^#[0-9]+: ' fuzz.log | tail -1 | awk -v name="$name" -v workers="$workers" '{
  sub("#", "", $1); sub(":", "", $1)
  for (i = 1; i <= NF; i++) { if ($i == "exec/s") rate = $(i + 1); if ($i == "time:") secs = $(i + 1) }
  printf "%s: %s runs in %s with %d workers, %s runs/s, ", name, $1, secs, workers, rate }'
echo "corpus $(ls corpus | wc -l) files, $(ls crashes | wc -l) crash files"
