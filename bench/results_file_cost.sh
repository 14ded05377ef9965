#!/usr/bin/env bash
# bench/results_file_cost.sh KAVRI DECKMAKER: the instructions the results
# file (J=) adds to a basin, and the peak memory it adds at many basins.
# Instructions (callgrind): (11-basin run - 1-basin run) / 10 with J= less
# the same without J=. Peak resident memory (GNU time) of a run of BASINS
# basins (default 10000) with and without J=, and the results file's size.
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: bench/results_file_cost.sh KAVRI DECKMAKER [BASINS]" >&2
  exit 2
fi
kavri=$(realpath "$1")
maker=$(realpath "$2")
many=${3:-10000}
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$root/data/KAVRIT.DAT" "$dir"
cd "$dir"
for n in 1 11 "$many"; do "$maker" "$n" "deck$n.dat"; done

instructions() {  # deck extra...
  local deck=$1
  shift
  rm -f S.RBX r.json
  SOURCE_DATE_EPOCH=668164023 valgrind --tool=callgrind --callgrind-out-file=cg.out \
    "$kavri" INPUT="$deck" OUTPUT=r.txt PUNCH=p.txt RBXFILE=s.rbx "$@" >/dev/null 2>&1
  callgrind_annotate cg.out 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}'
}

plain=$(( ($(instructions deck11.dat) - $(instructions deck1.dat)) / 10 ))
json=$(( ($(instructions deck11.dat J=r.json) - $(instructions deck1.dat J=r.json)) / 10 ))
echo "instructions a basin: $plain without J=, $json with J=, $((json - plain)) for the results file"

peak() {  # extra...
  rm -f S.RBX r.json
  /usr/bin/time -f %M "$kavri" INPUT="deck$many.dat" OUTPUT=r.txt PUNCH=p.txt RBXFILE=s.rbx \
    "$@" 2>&1 >/dev/null | tail -1
}
without=$(peak)
with=$(peak J=r.json)
echo "peak memory at $many basins: $without KiB without J=, $with KiB with J=," \
  "$((with - without)) KiB for the results file; the file $(stat -c %s r.json) bytes," \
  "$(( $(stat -c %s r.json) / many )) a basin"
