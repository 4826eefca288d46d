#!/usr/bin/env bash
# Instructions per pass of one-statement loops, for one or two builds of the
# interpreter and for brandy (BBC BASIC, Debian package brandy), in one run.
#
#   bench/statement_passes.sh BUILD_A [BUILD_B]
#
# Each row of bench/statement_passes.txt is a small program whose loop runs
# the measured statement PASSES times (default 100,000). callgrind counts the
# instructions (Ir) of the whole run, and of the base program: the same
# without the measured lines. The row gives (program - base) / PASSES.
#
# Ours: the whole headless driver (tests/run_program of the build dir), run
# in a scratch folder that is drive A:. brandy runs its BASIC program on a
# thread of its own beside a display thread (the first) that redraws on a
# timer and so counts the wall time: only the largest of the other threads
# counts, the one that runs the program.
#
# A run that did not end normally is shown as "failed". Counts hardly vary
# from run to run and do not depend on the machine's load, so the runs go
# JOBS at a time; a program met twice (the same base in several rows, say) is
# counted once.
#
# Settings, from the environment:
#   PASSES=N        passes of each loop (default 100000)
#   JOBS=N          callgrind runs at once (default 3)
#   CPUS=LIST       the processors they run on, for taskset (default: the last JOBS)
#   ROWS=TEXT       only the rows whose label holds TEXT
#
# A row may give, after its label, "run: OPTIONS" (run_program options for
# both of its programs, e.g. "run: --panel ILI9341" for the display rows) and
# "passes: N" (its own number of passes, for a statement that costs far more
# than the others, such as CLS of a whole panel).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
rows_file="$here/statement_passes.txt"

# One count, run by the jobs below: KIND (ours BUILD or brandy), the program
# file, the file to write the count to ("failed" when the run did not end
# normally).
if [[ "${1:-}" == --count ]]; then
  kind=$2 build=$3 program=$4 result=$5
  dir=$(mktemp -d "${program%/*}/run_XXXXXX")
  status=0
  if [[ "$kind" == ours ]]; then
    cp "$program" "$dir/program.bas"
    options=()
    [[ -f "${program%/*}/run" ]] && read -ra options <"${program%/*}/run"
    (cd "$dir" && valgrind --tool=callgrind --callgrind-out-file="$dir/cg.out" \
       "$build/tests/run_program" --timeout-ms 36000000 "${options[@]}" program.bas >/dev/null 2>&1 </dev/null) || status=$?
    count=$(awk '/^(summary|totals):/ { print $2; exit }' "$dir/cg.out" 2>/dev/null || true)
  else
    cp "$program" "$dir/program.bbc"
    (cd "$dir" && CACA_DRIVER=null valgrind --tool=callgrind --separate-threads=yes \
       --callgrind-out-file="$dir/cg.out" brandy -quit program.bbc >/dev/null 2>&1 </dev/null) || status=$?
    count=$(for f in "$dir"/cg.out-*; do
              awk '/^thread:/ { t = $2 } /^totals:/ { if (t != 1) print $2 }' "$f"
            done | sort -n | tail -1)
  fi
  [[ $status -eq 0 && -n "$count" ]] || count=failed
  echo "$count" >"$result"
  rm -rf "$dir"
  exit 0
fi

# shellcheck source=bench/build_dirs.sh
source "$(dirname "${BASH_SOURCE[0]}")/build_dirs.sh"
take_builds "${BASH_SOURCE[0]}" "$@"
for tool in valgrind brandy; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (apt-get install $tool)" >&2; exit 2; }
done

PASSES=${PASSES:-100000}
JOBS=${JOBS:-3}
CPUS=${CPUS:-$(($(nproc --all) - JOBS))-$(($(nproc --all) - 1))}
work=$(mktemp -d /tmp/vantrel_statements_XXXXXX)
trap 'rm -rf "$work"' EXIT

# Splits the rows file into one folder per row: label, and for each dialect
# (bas, bbc) its text as written, when the row has it.
awk -v work="$work" -v filter="${ROWS:-}" '
  function finish() { if (out != "") close(out); out = "" }
  /^#/ { next }
  /^@ / { finish(); label = substr($0, 3); keep = (filter == "" || index(label, filter) > 0)
          if (keep) { n++; dir = sprintf("%s/row%03d", work, n); system("mkdir -p " dir)
                      print label > (dir "/label"); close(dir "/label") }
          next }
  !keep { next }
  /^run: / && out == "" { print substr($0, 6) > (dir "/run"); close(dir "/run"); next }
  /^passes: / && out == "" { print substr($0, 9) > (dir "/passes"); close(dir "/passes"); next }
  /^bbc: =$/ { finish(); system("cp " dir "/bas.txt " dir "/bbc.txt; cp " dir "/bas.asis " dir "/bbc.asis 2>/dev/null"); next }
  /^(bas|bbc):( as is)?$/ { finish(); dialect = substr($0, 1, 3); out = dir "/" dialect ".txt"
                            if ($0 ~ /as is/) { print "" > (dir "/" dialect ".asis"); close(dir "/" dialect ".asis") }
                            next }
  out != "" && NF { print > out }
' "$rows_file"

# The passes of a row: its own "passes:" or PASSES.
row_passes() { if [[ -f "$1/passes" ]]; then cat "$1/passes"; else echo "$PASSES"; fi; }

# The program of a row's text: measured lines kept ("full") or dropped
# ("base"), put round the loop unless it is taken as it is.
make_program() {
  local text=$1 which=$2 explicit=0
  [[ -f "${text%.txt}.asis" ]] && explicit=1
  awk -v which="$which" -v passes="$(row_passes "${text%/*}")" -v explicit="$explicit" '
    { lines[NR] = $0; if (/^\* /) { if (!first) first = NR; last = NR } }
    function emit(line) { gsub(/PASSES/, passes, line); print line; emitted = 1 }
    END {
      for (n = 1; n <= NR; n++) {
        if (!explicit && n == first) emit("FOR i% = 1 TO PASSES")
        line = lines[n]
        if (line ~ /^\* /) { if (which == "base") line = ""; else line = substr(line, 3) }
        if (line != "") emit(line)
        if (!explicit && n == last) emit("NEXT i%")
      }
      if (!emitted) print "END"  # neither dialect runs an empty program
    }' "$text"
}

# The jobs: one line per distinct program and counter, "KIND BUILD FILE".
: >"$work/jobs"
declare -A seen=()
add_job() {  # KIND BUILD PROGRAM_FILE; the count file's name in REPLY
  local key
  local run=/dev/null
  [[ -f "${3%/*}/run" ]] && run="${3%/*}/run"
  key=$(printf '%s %s ' "$1" "$2" | cat - "$3" "$run" | md5sum | cut -c1-16)
  REPLY="$work/count_$key"
  if [[ -z "${seen[$key]:-}" ]]; then
    seen[$key]=1
    echo "$1 $2 $3 $REPLY" >>"$work/jobs"
  fi
}
rows=("$work"/row*)
[[ -e "${rows[0]}" ]] || { echo "no row label holds '${ROWS:-}'" >&2; exit 2; }
for row in "${rows[@]}"; do
  for which in full base; do
    if [[ -f "$row/bas.txt" ]]; then
      make_program "$row/bas.txt" "$which" >"$row/$which.bas"
      for b in "${!builds[@]}"; do
        add_job ours "${builds[$b]}" "$row/$which.bas"
        echo "$REPLY" >"$row/$which.ours$b"
      done
    fi
    if [[ -f "$row/bbc.txt" ]]; then
      make_program "$row/bbc.txt" "$which" >"$row/$which.bbc"
      add_job brandy - "$row/$which.bbc"
      echo "$REPLY" >"$row/$which.brandy"
    fi
  done
done

echo "builds: ${builds[*]}"
echo "brandy: $(command -v brandy); $PASSES passes; $(wc -l <"$work/jobs") callgrind runs, $JOBS at a time on processors $CPUS; load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo
taskset -c "$CPUS" xargs -P "$JOBS" -L 1 "${BASH_SOURCE[0]}" --count <"$work/jobs"

# Instructions per pass of one counter in a row: (full - base) / PASSES.
per_pass() {
  local row=$1 counter=$2 full base
  [[ -f "$row/full.$counter" ]] || { echo "-"; return; }
  full=$(cat "$(cat "$row/full.$counter")") base=$(cat "$(cat "$row/base.$counter")")
  if [[ "$full" == failed || "$base" == failed ]]; then echo failed; return; fi
  awk -v f="$full" -v b="$base" -v n="$(row_passes "$row")" 'BEGIN { printf "%.0f", (f - b) / n }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a ~ /^-?[0-9]+$/ && b ~ /^[0-9]+$/ && b > 0) printf "%.2f", a / b; else print "-" }'; }

header=("statement" "A")
[[ ${#builds[@]} -eq 2 ]] && header+=("B")
header+=("brandy" "A/brandy")
[[ ${#builds[@]} -eq 2 ]] && header+=("B/brandy" "B/A")
{
  (IFS='|'; echo "${header[*]}")
  for row in "${rows[@]}"; do
    a=$(per_pass "$row" ours0) brandy=$(per_pass "$row" brandy)
    line=("$(cat "$row/label")" "$a")
    if [[ ${#builds[@]} -eq 2 ]]; then
      b=$(per_pass "$row" ours1)
      line+=("$b" "$brandy" "$(ratio "$a" "$brandy")" "$(ratio "$b" "$brandy")" "$(ratio "$b" "$a")")
    else
      line+=("$brandy" "$(ratio "$a" "$brandy")")
    fi
    (IFS='|'; echo "${line[*]}")
  done
} | column -t -s '|' -R 2,3,4,5,6,7
echo
for b in "${!builds[@]}"; do echo "$(build_letter "$b"): ${builds[$b]}"; done
