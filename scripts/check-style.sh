#!/bin/sh
# Formatting (clang-format) of every C and C++ file, and clang-tidy's fault-finding checks
# (.clang-tidy) on the program's sources, from the dev preset's compile commands.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
git ls-files '*.c' '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
cmake --preset dev >/dev/null
run-clang-tidy -quiet -p build/dev "$root/src/" >build/clang-tidy.log 2>&1 || {
  grep -E 'warning:|error:' build/clang-tidy.log >&2
  exit 1
}
echo "check-style: formatting and clang-tidy clean"
