#!/usr/bin/env bash
# The memory a long program holds once run, for one or two builds side by side.
#
#   bench/program_memory.sh BUILD_A [BUILD_B]
#
# Makes a program of LINES lines (default 10,000; about 300 KB of text) of
# assignments, single-line IFs, string statements and short FOR loops, the
# same every time, and runs it to its end in each build's headless driver
# (tests/run_program), as a whole process. A row gives the peak resident
# memory of that run, of an empty program's run, and their difference: what
# the program's text and everything made from it hold. Each is the median of
# REPS turns (default 3), taken in turns A, B, one processor (CPU, default the
# last) for all.
#
# Settings, from the environment: LINES, REPS, CPU, and KEEP=FILE to keep the
# program made.
set -euo pipefail

# shellcheck source=bench/build_dirs.sh
source "$(dirname "${BASH_SOURCE[0]}")/build_dirs.sh"
take_builds "${BASH_SOURCE[0]}" "$@"
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is not installed (apt-get install time)" >&2; exit 2; }

LINES=${LINES:-10000}
REPS=${REPS:-3}
CPU=${CPU:-$(($(nproc --all) - 1))}
work=$(mktemp -d /tmp/vantrel_memory_XXXXXX)
trap 'rm -rf "$work"' EXIT

# The program: eight kinds of line in turn, their variables and numbers drawn
# from the line's number, so that it is the same on every run; 40 integer, 20
# float and 20 string variables, as a long real program might have.
awk -v lines="$LINES" 'BEGIN {
  print "t$ = \"the quick brown fox jumps over the lazy dog\""
  for (i = 1; i <= lines - 2; i++) {
    a = i % 40; b = (i * 7 + 3) % 40; f = i % 20; s = (i * 3) % 20; n = i % 97
    kind = i % 8
    if (kind == 0) printf "v%d%% = v%d%% + %d\n", a, b, n
    else if (kind == 1) printf "IF v%d%% > %d THEN v%d%% = %d ELSE v%d%% = 0\n", a, n, b, n, b
    else if (kind == 2) printf "s%d$ = LEFT$(t$, %d) + STR$(v%d%%)\n", s, 1 + i % 9, a
    else if (kind == 3) printf "FOR k%% = 1 TO 3 : x%d = x%d + k%% * %d : NEXT k%%\n", f, f, i % 13
    else if (kind == 4) printf "v%d%% = LEN(s%d$) + INSTR(t$, \"o\")\n", a, s
    else if (kind == 5) printf "u$ = MID$(t$, %d, 4) + \"-\" + s%d$\n", 1 + i % 10, s
    else if (kind == 6) printf "IF LEN(u$) > 12 THEN u$ = LEFT$(u$, 9)\n"
    else printf "x%d = x%d / 2 + %d / (v%d%% + 1)\n", f, f, i % 11, a
  }
  print "PRINT v1%, v2%, s3$, u$, x4"
}' >"$work/program.bas"
printf 'PRINT 0\n' >"$work/empty.bas"
[[ -n "${KEEP:-}" ]] && cp "$work/program.bas" "$KEEP"

# Peak resident memory in kB of one run of a program in a build's driver;
# "failed" when it did not end normally.
peak_kb() {
  local build=$1 program=$2
  if (cd "$work" && taskset -c "$CPU" /usr/bin/time -f %M -o "$work/peak" \
        "$build/tests/run_program" --timeout-ms 600000 "$program" >/dev/null 2>"$work/err" </dev/null); then
    cat "$work/peak"
  else
    echo failed
  fi
}
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
mb() { awk -v k="$1" 'BEGIN { if (k ~ /^[0-9.]+$/) printf "%.1f", k / 1024; else print k }'; }

echo "program: $(wc -l <"$work/program.bas") lines, $(( $(wc -c <"$work/program.bas") / 1024 )) KB; processor $CPU; $REPS turns; load average $(cut -d' ' -f1-3 /proc/loadavg)"
declare -A runs=()
for ((rep = 0; rep < REPS; rep++)); do
  for b in "${!builds[@]}"; do
    runs[$b,empty]+=" $(peak_kb "${builds[$b]}" empty.bas)"
    runs[$b,program]+=" $(peak_kb "${builds[$b]}" program.bas)"
  done
done
row='%-6s %10s %12s %10s  %s\n'
printf "$row" build empty_MB program_MB above_MB folder
for b in "${!builds[@]}"; do
  name=$(build_letter "$b")
  if [[ "${runs[$b,empty]} ${runs[$b,program]}" == *failed* ]]; then
    printf "$row" "$name" failed failed - "${builds[$b]}"
    continue
  fi
  # shellcheck disable=SC2086
  empty=$(median ${runs[$b,empty]}) program=$(median ${runs[$b,program]})
  printf "$row" "$name" "$(mb "$empty")" "$(mb "$program")" "$(mb $((program - empty)))" "${builds[$b]}"
done
