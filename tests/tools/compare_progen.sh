#!/usr/bin/env bash
# Runs the random programs of progen.py on two builds and compares them byte
# for byte: standard output, the final status line and the exit code.
#
#   tests/tools/compare_progen.sh OLD_BUILD_DIR NEW_BUILD_DIR [COUNT [FIRST_SEED]]
#
# COUNT programs (default 2000), seeds FIRST_SEED (default 1) onwards, each run
# by both builds' headless driver (tests/run_program) in a scratch folder of
# its own that is drive A:. At the end: how many differ, each with its seed
# and the start of the difference, and how the new build's runs ended
# (normally, on an error, by the time-out), with the most frequent errors.
# Reproduce one with: tests/tools/progen.py SEED -o p.bas, then run p.bas in
# each build. It is a tool, not a test: nothing runs it in ctest.
#
# Settings, from the environment:
#   JOBS=N          programs at once (default 3)
#   TIMEOUT_MS=N    the driver's time-out for one program (default 10000)
#   KEEP=DIR        keep the programs that differ, and both outputs, in DIR
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# One seed, run by the jobs below: writes "SEED same|differ ENDING" to
# RESULT, and for an error ending the error's text without its line number.
if [[ "${1:-}" == --one ]]; then
  old=$2 new=$3 work=$4 seed=$5
  dir="$work/$seed"
  mkdir -p "$dir/old" "$dir/new"
  python3 "$here/progen.py" "$seed" -o "$dir/p.bas"
  for side in old new; do
    build=$old
    [[ $side == new ]] && build=$new
    code=0
    (cd "$dir/$side" && "$build/tests/run_program" --timeout-ms "$TIMEOUT_MS" --drive-a . ../p.bas \
       >out 2>err </dev/null) || code=$?
    echo "exit $code" >>"$dir/$side/err"
  done
  ending=$(awk '/^exit / { print ($2 == 0) ? "normal" : ($2 == 1) ? "error" : ($2 == 2) ? "timeout" : "other" }' "$dir/new/err")
  verdict=same
  if ! cmp -s "$dir/old/out" "$dir/new/out" || ! cmp -s "$dir/old/err" "$dir/new/err"; then verdict=differ; fi
  {
    echo "$seed $verdict $ending"
    [[ $ending == error ]] && tail -2 "$dir/new/err" | head -1 | sed 's/^Error in line [0-9]*: //; s/^/  /'
  } >"$work/result.$seed"
  if [[ $verdict == differ ]]; then
    {
      echo "seed $seed:"
      # (diff says 1 when the two differ, which is why we are here)
      { diff <(cat "$dir/old/out" "$dir/old/err") <(cat "$dir/new/out" "$dir/new/err") || true; } | head -8 | sed 's/^/    /'
    } >"$work/diff.$seed"
    [[ -n "${KEEP:-}" ]] && mkdir -p "$KEEP" && cp -r "$dir" "$KEEP/seed_$seed"
  fi
  rm -rf "$dir"
  exit 0
fi

if [[ $# -lt 2 || $# -gt 4 ]]; then
  sed -n '2,/^set -euo/p' "${BASH_SOURCE[0]}" | sed '$d; s/^# \{0,1\}//'
  exit 2
fi
old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
for build in "$old" "$new"; do
  [[ -x "$build/tests/run_program" ]] || { echo "no $build/tests/run_program: build it first" >&2; exit 2; }
done
COUNT=${3:-2000}
FIRST=${4:-1}
export TIMEOUT_MS=${TIMEOUT_MS:-10000}
JOBS=${JOBS:-3}
work=$(mktemp -d /tmp/vantrel_progen_XXXXXX)
trap 'rm -rf "$work"' EXIT

echo "old: $old"
echo "new: $new"
echo "seeds $FIRST to $((FIRST + COUNT - 1)), $JOBS at a time; load average $(cut -d' ' -f1-3 /proc/loadavg)"
seq "$FIRST" $((FIRST + COUNT - 1)) | xargs -P "$JOBS" -I{} "${BASH_SOURCE[0]}" --one "$old" "$new" "$work" {}

cat "$work"/result.* >"$work/results"
differ=$(awk '$2 == "differ"' "$work/results" | wc -l)
echo
echo "$COUNT programs: $((COUNT - differ)) the same, $differ differ"
if ((differ > 0)); then
  cat "$work"/diff.* 2>/dev/null
fi
echo
echo "how the new build's runs ended:"
awk 'NF == 3 && !/^ / { n[$3]++; total++ } END { for (k in n) printf "  %-8s %6d  %5.1f%%\n", k, n[k], 100 * n[k] / total }' "$work/results" | sort
echo "most frequent errors:"
awk '/^  / { sub(/^  /, ""); n[$0]++ } END { for (k in n) printf "%6d  %s\n", n[k], k }' "$work/results" | sort -rn | head -8
((differ == 0))
