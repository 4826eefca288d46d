#!/usr/bin/env bash
# Two builds of the interpreter side by side with brandy (BBC BASIC, Debian
# package brandy) on the peer workloads of bench/peer_programs/, in one run.
#
#   bench/compare_builds.sh OLD_BUILD_DIR NEW_BUILD_DIR
#
# A build directory is one configured from this repository (any version):
# its headless driver, tests/run_program, runs the MMBasic program of each
# workload on its simulated clock, so both builds run the very same program
# files, and so does brandy with the BBC BASIC ones.
#
# Times: CPU time (user + system) of each whole process, so other work on a
# shared machine weighs little. Everything runs on one processor (taskset),
# in turns old, new, brandy, REPS times per workload; the table gives the
# medians in ms and the ratios. A driver's start-up (about 50-100 ms) is taken
# out: the median of an empty program's runs, measured in the same turns, is
# subtracted. brandy's start-up is longer and varies more, so each brandy
# measurement repeats the work PASSES times (workloads.txt) and subtracts an
# empty program's run, as bench_peers does. Each row checks that the three
# print the same checksum.
#
# Instructions: then, unless CALLGRIND=off, callgrind's instruction count
# (Ir) of each MMBasic program in each build, less the empty program's, and
# new / old. These counts hardly vary from run to run, so they show a change
# that the times on a busy machine hide. CALLGRIND=small (the default) runs
# each workload at about a tenth of its size (the SMALLER text of
# workloads.txt; a full run under callgrind takes about 80 times as long as
# without); CALLGRIND=full runs the programs as they are.
#
# Settings, from the environment:
#   CPU=N           the processor to run on (default: the last one)
#   REPS=N          turns per workload (default 3)
#   WORKLOADS="a b" only these workloads (default: all of workloads.txt)
#   CALLGRIND=small|full|off
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
programs="$here/peer_programs"

if [[ $# -ne 2 ]]; then
  sed -n '2,/^set -euo/p' "${BASH_SOURCE[0]}" | sed '$d; s/^# \{0,1\}//'
  exit 2
fi
old_build=$(cd "$1" && pwd)
new_build=$(cd "$2" && pwd)
for build in "$old_build" "$new_build"; do
  [[ -x "$build/tests/run_program" ]] || { echo "no $build/tests/run_program: build it first" >&2; exit 2; }
done
command -v brandy >/dev/null || { echo "brandy is not installed (apt-get install brandy)" >&2; exit 2; }

CPU=${CPU:-$(($(nproc --all) - 1))}
REPS=${REPS:-3}
CALLGRIND=${CALLGRIND:-small}
if [[ "$CALLGRIND" != off ]] && ! command -v valgrind >/dev/null; then
  echo "valgrind is not installed: CALLGRIND=off, or apt-get install valgrind" >&2
  exit 2
fi

# The whole run stays on one processor: its children inherit the mask.
if [[ "${COMPARE_BUILDS_PINNED:-}" != "$CPU" ]]; then
  COMPARE_BUILDS_PINNED=$CPU exec taskset -c "$CPU" "${BASH_SOURCE[0]}" "$@"
fi

work=$(mktemp -d /tmp/vantrel_compare_XXXXXX)
trap 'rm -rf "$work"' EXIT
timeout_ms=36000000  # the driver's own time-out, far beyond any of these runs

# The workloads' lines of workloads.txt (NAME|PASSES|TEXT|SMALLER), those
# WORKLOADS names when it is set.
workload_lines() {
  local line name
  while IFS= read -r line; do
    [[ -z "$line" || "$line" == \#* ]] && continue
    name=${line%%|*}
    if [[ -n "${WORKLOADS:-}" && " $WORKLOADS " != *" $name "* ]]; then continue; fi
    echo "$line"
  done <"$programs/workloads.txt"
}

# Runs a command in the scratch folder with no input; its CPU seconds (user +
# system) in REPLY, its output in $work/out. False when it failed.
run_timed() {
  local status=0
  { TIMEFORMAT='%3U %3S'; time (cd "$work" && "$@" >"$work/out" 2>/dev/null </dev/null); } 2>"$work/time" || status=$?
  REPLY=$(awk '{ print $1 + $2 }' "$work/time")
  return $status
}

# The last line a run printed, without surrounding spaces.
last_output() { awk 'NF { line = $0 } END { gsub(/^ +| +$/, "", line); print line }' "$work/out"; }

# One run of an MMBasic program in a build's driver: CPU seconds in REPLY, the
# checksum it printed in CHECKSUM ("failed" when it did not finish).
run_ours() {
  local build=$1 program=$2
  printf '%s' "$program" >"$work/program.bas"
  if run_timed "$build/tests/run_program" --timeout-ms "$timeout_ms" program.bas; then
    CHECKSUM=$(last_output)
  else
    CHECKSUM=failed
  fi
}

# One run of a BBC BASIC program in brandy with reps% set to PASSES and
# PROCchecksum appended: CPU seconds in REPLY, the checksum in CHECKSUM.
run_brandy() {
  local passes=$1 program=$2
  { printf 'reps%% = %s\n%s' "$passes" "$program"; cat "$programs/checksum.bbc"; } >"$work/program.bbc"
  rm -f "$work/checksum"
  if run_timed env CACA_DRIVER=null brandy -quit program.bbc && [[ -f "$work/checksum" ]]; then
    CHECKSUM=$(tr -d ' \n' <"$work/checksum")
  else
    CHECKSUM=failed
  fi
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
ms() { awk -v s="$1" 'BEGIN { printf (s < 0.01 && s > -0.01) ? "%.1f" : "%.0f", s * 1000 }'; }

echo "old: $old_build"
echo "new: $new_build"
echo "brandy: $(command -v brandy); processor $CPU; $REPS turns; load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo

# The empty programs' medians, taken in turns like the workloads.
empty_old=() empty_new=()
for ((rep = 0; rep < REPS; rep++)); do
  run_ours "$old_build" $'PRINT 0\n'
  empty_old+=("$REPLY")
  run_ours "$new_build" $'PRINT 0\n'
  empty_new+=("$REPLY")
done
base_old=$(median "${empty_old[@]}")
base_new=$(median "${empty_new[@]}")
echo "driver start-up (subtracted): old $(ms "$base_old") ms, new $(ms "$base_new") ms"
echo

row='%-26s %9s %9s %9s %10s %10s %8s  %s\n'
printf "$row" workload old_ms new_ms brandy_ms old/brandy new/brandy new/old checksum
while IFS='|' read -r name passes _ _; do
  ours_program=$(<"$programs/$name.bas")$'\n'
  brandy_program=$(<"$programs/$name.bbc")$'\n'
  olds=() news=() brandys=() note=""
  for ((rep = 0; rep < REPS; rep++)); do
    run_ours "$old_build" "$ours_program"
    olds+=("$(awk -v t="$REPLY" -v b="$base_old" 'BEGIN { print t - b }')")
    old_sum=$CHECKSUM
    run_ours "$new_build" "$ours_program"
    news+=("$(awk -v t="$REPLY" -v b="$base_new" 'BEGIN { print t - b }')")
    new_sum=$CHECKSUM
    run_brandy "$passes" $'PROCchecksum(0)\n'
    empty=$REPLY
    run_brandy "$passes" "$brandy_program"
    brandys+=("$(awk -v t="$REPLY" -v e="$empty" -v n="$passes" 'BEGIN { print (t - e) / n }')")
    brandy_sum=$CHECKSUM
    if [[ "$old_sum" != "$brandy_sum" || "$new_sum" != "$brandy_sum" ]]; then
      note="DIFFER: old $old_sum, new $new_sum, brandy $brandy_sum"
    fi
  done
  old_s=$(median "${olds[@]}") new_s=$(median "${news[@]}") brandy_s=$(median "${brandys[@]}")
  printf "$row" "$name" "$(ms "$old_s")" "$(ms "$new_s")" "$(ms "$brandy_s")" "$(ratio "$old_s" "$brandy_s")" \
    "$(ratio "$new_s" "$brandy_s")" "$(ratio "$new_s" "$old_s")" "${note:-$brandy_sum}"
done < <(workload_lines)

[[ "$CALLGRIND" == off ]] && exit 0

# callgrind's instruction count of one run of an MMBasic program in a build's
# driver, in REPLY; its checksum in CHECKSUM.
count_ours() {
  local build=$1 program=$2
  printf '%s' "$program" >"$work/program.bas"
  if (cd "$work" && valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
        "$build/tests/run_program" --timeout-ms "$timeout_ms" program.bas >"$work/out" 2>/dev/null </dev/null); then
    CHECKSUM=$(last_output)
  else
    CHECKSUM=failed
  fi
  REPLY=$(awk '/^(summary|totals):/ { print $2; exit }' "$work/callgrind.out")
}

echo
echo "callgrind instructions (Ir) of the MMBasic programs, less an empty program's ($CALLGRIND sizes):"
count_ours "$old_build" $'PRINT 0\n'
empty_old=$REPLY
count_ours "$new_build" $'PRINT 0\n'
empty_new=$REPLY
row='%-26s %15s %15s %8s  %s\n'
printf "$row" workload old_Ir new_Ir new/old checksum
while IFS='|' read -r name _ text smaller; do
  program=$(<"$programs/$name.bas")$'\n'
  [[ "$CALLGRIND" == small ]] && program=${program//"$text"/"$smaller"}
  count_ours "$old_build" "$program"
  old_ir=$((REPLY - empty_old)) old_sum=$CHECKSUM
  count_ours "$new_build" "$program"
  new_ir=$((REPLY - empty_new)) new_sum=$CHECKSUM
  note=$new_sum
  [[ "$old_sum" != "$new_sum" ]] && note="DIFFER: old $old_sum, new $new_sum"
  printf "$row" "$name" "$old_ir" "$new_ir" "$(ratio "$new_ir" "$old_ir")" "$note"
done < <(workload_lines)
