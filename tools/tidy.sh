#!/usr/bin/env bash
# clang-tidy with the checks of .clang-tidy on the given files, or on every
# file of src/ and tools/ in the compile database of build/ (made by the
# default preset; KAVRI_TIDY_BUILD names another build folder), one process
# per core (KAVRI_TIDY_JOBS sets the number). Fails when any check fires.
# g++'s own warning options in the database are no finding of clang's.
#   tools/tidy.sh [FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/install_missing.sh
install_missing clang-tidy:clang-tidy
build=${KAVRI_TIDY_BUILD:-build}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tools/tidy.sh: no $build/compile_commands.json; configure a build first" >&2
  exit 2
fi
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(python3 -c '
import json, os, sys
root = os.getcwd() + "/"
for entry in json.load(open(sys.argv[1])):
    path = os.path.join(entry["directory"], entry["file"])
    rel = os.path.relpath(path, root)
    if rel.startswith(("src/", "tools/")):
        print(rel)' "$build/compile_commands.json" | sort -u)
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
printf '%s\n' "${files[@]}" |
  xargs -P "${KAVRI_TIDY_JOBS:-$(nproc)}" -n 4 clang-tidy -p "$build" --quiet \
    --extra-arg=-Wno-unknown-warning-option >"$log" 2>&1 || status=1
grep -Ev '^[0-9]+ (warnings?|errors?)( and [0-9]+ errors?)? generated\.$' "$log" || true
if [ $status -eq 0 ]; then
  echo "clang-tidy: ${#files[@]} files, no finding"
else
  echo "clang-tidy: findings above" >&2
fi
exit $status
