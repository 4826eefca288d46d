#!/usr/bin/env bash
# Instructions the application runs before its main window is mapped, and
# before its first paint, counted by callgrind: these hardly vary from run to
# run, so they show a change to start-up that the times of a shared machine
# hide (bench_gui_startup gives the times).
#
#   bench/startup_instructions.sh APP [APP...]
#
# APP is a build of the application (build/vantrel), or of the bare window
# (build/bench/bench_bare_window) for the yardstick. For each it prints the
# instructions (Ir) of the thread that starts the windows up to the first
# map request (xcb_map_window: the main window is the first window shown)
# and, for the application, up to the work queued after the first paint
# (plat::MakeDeferredWindows), with the instructions of the other threads
# up to the map (the dynamic loader's on the first thread, the font
# configuration read on a side thread). Each run gets fresh settings and
# document folders. Without DISPLAY it runs under xvfb-run.
set -euo pipefail

if [[ $# -lt 1 ]]; then
  sed -n '2,/^set -euo/p' "${BASH_SOURCE[0]}" | sed '$d; s/^# \{0,1\}//'
  exit 2
fi
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 2; }
if [[ -z "${DISPLAY:-}" ]]; then
  command -v xvfb-run >/dev/null || { echo "DISPLAY is unset and xvfb-run is not installed" >&2; exit 2; }
  exec xvfb-run -a -s '-screen 0 1400x900x24' "$0" "$@"
fi

# The totals of each thread's profile in one dump: "thread Ir" lines.
thread_totals() {
  local dump=$1
  for f in "$dump"-*; do
    [[ -e "$f" ]] || continue
    echo "${f##*-} $(sed -n 's/^totals: //p' "$f")"
  done
}

# One run of APP under callgrind, stopped once the dump before FUNCTION is
# written (or after 60 s); prints the totals of that first dump per thread.
count_until() {
  local app=$1 function=$2 dir
  dir=$(mktemp -d)
  mkdir -p "$dir/config" "$dir/home/Documents" "$dir/runtime"
  chmod 700 "$dir/runtime"
  (cd "$dir" && exec env -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$dir/config" HOME="$dir/home" \
      XDG_RUNTIME_DIR="$dir/runtime" valgrind --tool=callgrind --separate-threads=yes \
      "--dump-before=$function" --callgrind-out-file="$dir/cg.out" "$app" >/dev/null 2>"$dir/valgrind.log") &
  local pid=$!
  for _ in $(seq 1 120); do
    compgen -G "$dir/cg.out.1-*" >/dev/null && break
    sleep 0.5
  done
  sleep 1  # the dump is complete
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  thread_totals "$dir/cg.out.1"
  # The threads that never reached the function, counted up to the kill:
  # the loader's (01) and the font configuration's side thread.
  if [[ "$function" == xcb_map_window ]]; then
    for f in "$dir"/cg.out-*; do
      [[ -e "$f" && ! -e "$dir/cg.out.1-${f##*-}" ]] || continue
      echo "${f##*-} $(sed -n 's/^totals: //p' "$f") (whole run)"
    done
  fi
  rm -rf "$dir"
}

for app in "$@"; do
  app=$(cd "$(dirname "$app")" && pwd)/$(basename "$app")
  echo "== $app"
  echo "-- up to the main window's map request (thread Ir):"
  count_until "$app" xcb_map_window
  if [[ "$(basename "$app")" != *bare* ]]; then
    echo "-- up to the work after the first paint (thread Ir):"
    count_until "$app" 'plat::MakeDeferredWindows*'
  fi
done
