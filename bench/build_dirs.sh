# Sourced by the bench scripts that compare one or two build folders of this
# repository: their shared handling of the folders given.

# The folders given (one or two) as absolute paths in the array `builds`.
# With another count, the calling script's header comment (its lines from the
# second to "set -euo") is its usage, and it ends; so it does when a folder
# has no headless driver.
take_builds() {
  local script=$1 dir build
  shift
  if [[ $# -lt 1 || $# -gt 2 ]]; then
    sed -n '2,/^set -euo/p' "$script" | sed '$d; s/^# \{0,1\}//'
    exit 2
  fi
  builds=()
  for dir in "$@"; do
    build=$(cd "$dir" && pwd)
    [[ -x "$build/tests/run_program" ]] || { echo "no $build/tests/run_program: build it first" >&2; exit 2; }
    builds+=("$build")
  done
}

# The name a table gives the build at index $1 of `builds`: A, B.
build_letter() { printf "\\x$(printf %x $((65 + $1)))"; }
