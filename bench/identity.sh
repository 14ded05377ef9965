#!/usr/bin/env bash
# bench/identity.sh KAVRI DECKMAKER OUT
# Runs every golden deck, the example deck and the 1,000-basin benchmark deck
# through KAVRI in fresh folders under OUT, once without and once with a
# results file, keeping the report, punch file, database file, standard
# output, standard error and exit status of each run. DECKMAKER is
# build/bench/kavri_bench_deck. Two builds give the same outputs when
#   diff -r OUT1 OUT2
# finds nothing; results.json is also kept re-written with sorted keys and
# no indentation (results.canonical.json), so that a change of layout alone
# shows in results.json but not in its canonical form.
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: bench/identity.sh KAVRI DECKMAKER OUT" >&2
  exit 2
fi
kavri=$(realpath "$1")
maker=$(realpath "$2")
out=$3
root=$(cd "$(dirname "$0")/.." && pwd)
table=$root/data/KAVRIT.DAT
rm -rf "$out"
mkdir -p "$out"
out=$(realpath "$out")

decks=()
for d in "$root"/tests/golden/*/deck.dat "$root"/tests/golden/database/*/deck.dat; do
  decks+=("$d")
done
decks+=("$root/examples/first.dat")
"$maker" 1000 "$out/deck1000.dat"
decks+=("$out/deck1000.dat")

run() {  # deck folder-name extra-keyword...
  local deck=$1 name=$2
  shift 2
  local work=$out/$name
  mkdir -p "$work"
  cp "$deck" "$work/deck.dat"
  cp "$table" "$work/KAVRIT.DAT"
  # a deck that meets a file that is not a database file
  if [ -f "$(dirname "$deck")/existing.txt" ]; then
    cp "$(dirname "$deck")/existing.txt" "$work/storms.rbx"
  fi
  local status=0
  (cd "$work" && SOURCE_DATE_EPOCH=668164023 "$kavri" INPUT=deck.dat OUTPUT=report.txt \
      PUNCH=punch.txt RBXFILE=storms.rbx "$@" </dev/null >stdout.txt 2>stderr.txt) || status=$?
  echo "$status" >"$work/status.txt"
  rm -f "$work/deck.dat" "$work/KAVRIT.DAT"
  if [ -f "$work/results.json" ]; then
    python3 -c 'import json,sys; json.dump(json.load(open(sys.argv[1])), open(sys.argv[2], "w"), sort_keys=True, separators=(",", ":"))' \
      "$work/results.json" "$work/results.canonical.json"
  fi
}

for deck in "${decks[@]}"; do
  name=$(basename "$(dirname "$deck")")
  case $deck in
    */examples/first.dat) name=example ;;
    */deck1000.dat) name=deck1000 ;;
    */database/*) name=database-$name ;;
  esac
  run "$deck" "$name"
  run "$deck" "$name-json" J=results.json
done
rm -f "$out/deck1000.dat"
echo "$(ls "$out" | wc -l) runs in $out"
