#!/usr/bin/env bash
# Builds Vantrel and starts it; arguments go to the program (a .bas file to open).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/build.sh"
exec "$root/build/vantrel" "$@"
