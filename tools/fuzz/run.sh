#!/bin/sh
# Builds the fuzz preset and fuzzes both targets, one after the other.
#
#   tools/fuzz/run.sh [SECONDS]          each target for SECONDS seconds (default 60)
#   tools/fuzz/run.sh --runs N           each target for N executions instead
#   tools/fuzz/run.sh --keep ...         merge what the run found new into the committed
#                                        corpus (tools/fuzz/corpus/<target>/), to commit
#   tools/fuzz/run.sh --only text ...    one target: convert or text
#
# Each target starts from its committed corpus, copied into a temporary one, so the
# repository changes only with --keep. Exits non-zero when a target finds a crash or a wrong
# result; crashing inputs are kept in ${TMPDIR:-/tmp}/fokuro-fuzz-crashes.
set -eu

seconds=60
runs=""
keep=0
only=""
while [ "$#" -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    --only) only="$2"; shift 2 ;;
    *) seconds="$1"; shift ;;
  esac
done

root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"

cmake --preset fuzz
cmake --build --preset fuzz

work="$(mktemp -d "${TMPDIR:-/tmp}/fokuro-fuzz.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# fuzz NAME BINARY EXTRA-OPTIONS...
fuzz() {
  name="$1"
  binary="$2"
  shift 2
  seeds="tools/fuzz/corpus/$name"
  mkdir -p "$work/$name/corpus" "$work/$name/artifacts"
  cp "$seeds"/* "$work/$name/corpus/"
  if [ -n "$runs" ]; then
    budget="-runs=$runs"
  else
    budget="-max_total_time=$seconds"
  fi
  echo "=== fuzzing $name ($budget) ==="
  status=0
  "build/fuzz/bin/$binary" "$budget" -print_final_stats=1 \
    -artifact_prefix="$work/$name/artifacts/" "$@" "$work/$name/corpus" || status=$?
  if [ "$status" -ne 0 ]; then
    # Keep the crashing inputs where they can be looked at after the cleanup.
    crashes="${TMPDIR:-/tmp}/fokuro-fuzz-crashes"
    mkdir -p "$crashes"
    cp "$work/$name"/artifacts/* "$crashes"/ 2>/dev/null || true
    echo "$binary: failed with status $status; crashing inputs in $crashes" >&2
    return "$status"
  fi
  if [ "$keep" -eq 1 ]; then
    # Only inputs that add coverage join the committed seeds.
    "build/fuzz/bin/$binary" -merge=1 "$@" "$seeds" "$work/$name/corpus"
  fi
}

# The text target takes texts past the input fields' 32,767 characters.
[ -z "$only" ] || [ "$only" = convert ] && fuzz convert fokuro-fuzz
[ -z "$only" ] || [ "$only" = text ] && fuzz text fokuro-fuzz-text -max_len=40000
exit 0
