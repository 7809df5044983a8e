#!/usr/bin/env bash
# Runs one libFuzzer target of the fuzz preset in parallel workers, growing a
# working corpus under build/fuzz/work/NAME from the seeds in fuzz/corpus/.
# Usage: scripts/fuzz.sh NAME RUNS [WORKERS] [extra libFuzzer flags]
#   NAME: a target of fuzz/targets.cmake, or "level" (the template target on level seeds only).
#   RUNS: runs in all, shared out among the workers.
#   FUZZ_SECONDS (environment): stop after this many seconds even if RUNS are not done.
# Each worker is one long-lived process on the shared corpus (a content target
# loads the game's content once, not once a job as in fork mode). A crash is
# kept in crashes/ and the worker starts again with the runs it has left.
set -euo pipefail
cd "$(dirname "$0")/.."

name="$1"
runs="$2"
workers="${3:-4}"
shift $(($# < 3 ? $# : 3))
flags=("$@")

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
mkdir -p "$work/corpus" "$work/crashes" "$work/logs"
seeds=("${seeds[@]/#/$root/}")
# The folders the targets make, under TMPDIR (a memory-backed one is faster).
scratch=$(mktemp -d -t "sr-fuzz-$name.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# Recording where each block was allocated costs a stack walk per malloc and
# free; it only adds detail to a report, so a crash is replayed with the
# default options to see it.
export ASAN_OPTIONS="${ASAN_OPTIONS:-malloc_context_size=0}"
start=$SECONDS
deadline=$((start + ${FUZZ_SECONDS:-31536000}))
logs=$(mktemp -d "$work/logs/$(date -u +%Y%m%dT%H%M%SZ).XXXX")
touch "$logs/started"

# The runs a worker's log records: its final statistics, or its last status line when it died without them.
runs_of() {
  local n
  n=$(awk '/^stat::number_of_executed_units:/ { print $2 }' "$1" | tail -1)
  [[ -n "$n" ]] || n=$(grep -oE '^#[0-9]+' "$1" | tail -1 | tr -d '#')
  echo "${n:-0}"
}

# Runs the worker's share, again after each crash, until it is done, time is up or the campaign is stopped.
worker() {
  local id="$1" left="$2" pass=0 ran
  while ((left > 0 && SECONDS < deadline)) && [[ ! -e "$logs/stopped" ]]; do
    pass=$((pass + 1))
    local log="$logs/worker-$id.$pass.log"
    TMPDIR="$scratch" "$root/build/fuzz/fuzz/$program" "$work/corpus" "${seeds[@]}" \
      -runs="$left" -max_total_time=$((deadline - SECONDS)) -max_len="$max_len" \
      -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/crashes/" \
      "${flags[@]}" >"$log" 2>&1 || true
    ran=$(runs_of "$log")
    ((ran > 0)) || break # a worker that cannot start would only start again
    left=$((left - ran))
  done
}

# Stopping the campaign (Ctrl-C, or a TERM to this script) stops each worker's libFuzzer, which then
# prints its statistics; the scratch folder goes only once all of them have ended. The workers' shells
# ignore both signals (a `pkill -f` of this script reaches them too, and a worker shell that died would
# leave its libFuzzer running on a removed scratch folder), so a file tells them.
pids=()
stop() {
  trap '' INT TERM
  touch "$logs/stopped"
  for pid in "${pids[@]}"; do pkill -INT -P "$pid" || true; done
}
trap stop INT TERM
for ((id = 1; id <= workers; id++)); do
  (
    trap '' INT TERM
    worker "$id" $(((runs + workers - 1) / workers))
  ) &
  pids+=($!)
done
until wait; do :; done
secs=$((SECONDS - start))
total=0
for log in "$logs"/worker-*.log; do total=$((total + $(runs_of "$log"))); done
crashes=$(find "$work/crashes" -type f -newer "$logs/started" | wc -l)
summary="$name: $total runs in ${secs}s with $workers workers, $((total / (secs > 0 ? secs : 1))) runs/s"
summary+=", corpus $(find "$work/corpus" -type f | wc -l) files, $crashes new crash files"
echo "$(date -u +%FT%TZ) $summary" >>"$work/campaigns.log"
echo "$summary"
