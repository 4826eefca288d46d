#!/usr/bin/env bash
# Which program statements still look at their text after their first run.
#
#   tests/tools/text_reads.sh [PROGRAM.bas ...]
#
# Builds (once, then as the sources change) a probe build in build-probe/,
# configured with VANTREL_TEXT_READ_PROBE: its driver counts, for each
# statement run again, whether it looked at the parse text itself (the
# statements it ran inside it, a routine's body say, count for themselves).
# Then runs the given programs, or every program of tests/programs (with its
# .args) and the peer workloads of bench/peer_programs, each in a scratch
# copy of its folder, and prints one line per statement that did:
#   RUNS  PROGRAM  STATEMENT
# RUNS counts its later runs that looked. A statement met in a part that runs
# for the first time on a later run of its line (an IF's ELSE, say) looks
# once there, so a count under MIN is left out.
#
# Settings, from the environment:
#   MIN=N       the least count shown (default 3)
#   JOBS=N      programs at once (default 4)
#   PROBE=DIR   the probe build's folder (default build-probe)
# A tool, not a test: nothing runs it in ctest.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
MIN=${MIN:-3}
JOBS=${JOBS:-4}
PROBE=${PROBE:-$root/build-probe}

# One program: FILE in a scratch copy of its folder, its counts to OUT.
if [[ "${1:-}" == --one ]]; then
  file=$2 out=$3
  scratch=$(mktemp -d /tmp/vantrel_reads_XXXXXX)
  cp -r "$(dirname "$file")"/. "$scratch"/
  name=$(basename "$file" .bas)
  options=()
  [[ -f "$scratch/$name.args" ]] && read -ra options <"$scratch/$name.args"
  (cd "$scratch" && VANTREL_TEXT_READS="$out" timeout 60 "$PROBE/tests/run_program" --timeout-ms 30000 \
     "${options[@]}" "$name.bas" >/dev/null 2>&1 </dev/null) || true
  rm -rf "$scratch"
  exit 0
fi

if [[ ! -f "$PROBE/build.ninja" ]]; then
  cmake -S "$root" -B "$PROBE" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_TEXT_READ_PROBE=ON >/dev/null
fi
cmake --build "$PROBE" --target run_program -j "$(nproc)" >/dev/null

programs=("$@")
if [[ ${#programs[@]} -eq 0 ]]; then
  mapfile -t programs < <(find "$root/tests/programs" "$root/bench/peer_programs" -name '*.bas' | sort)
fi
work=$(mktemp -d /tmp/vantrel_reads_XXXXXX)
trap 'rm -rf "$work"' EXIT
for i in "${!programs[@]}"; do
  printf '%s\t%s\n' "$(cd "$(dirname "${programs[$i]}")" && pwd)/$(basename "${programs[$i]}")" "$work/$i.tsv"
done | xargs -P "$JOBS" -L 1 bash -c '"$0" --one "$1" "$2"' "${BASH_SOURCE[0]}"

for i in "${!programs[@]}"; do
  [[ -f "$work/$i.tsv" ]] || continue
  name=${programs[$i]#"$root/"}
  awk -F'\t' -v min="$MIN" -v p="$name" '$1 >= min { printf "%8d  %-50s %s\n", $1, p, $2 }' "$work/$i.tsv"
done | sort -k3 -k1,1nr
