#!/bin/sh
# Rebuilds the expected reports and punch files of the decks in this folder
# from derive.f90 and the banner pages of the basin_by_area case (the same
# run date and time), and the database lines of the example deck
# (first_deck/database.out and close.out, used by ../first_deck/derive.sh):
#   sh derive.sh [output directory, default: a temporary one]
set -e
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$(mktemp -d)}
mkdir -p "$out"
for case in parts_kept defaults_go not_rbx cannot_create; do
  mkdir -p "$out/$case"
  cp "$here/$case/deck.dat" "$out/$case/"
done
mkdir -p "$out/first_deck"   # the example deck's database lines (../first_deck)
gfortran -O0 -J "$out" -o "$out/derive" "$here/derive.f90"
(cd "$out" && ./derive)
banners=$here/../basin_by_area/report.txt
for case in parts_kept defaults_go not_rbx cannot_create; do
  {
    sed -n 1,21p "$banners"      # banner with the block letters
    for deck in 1 2; do
      [ -f "$out/$case/listing$deck.out" ] || continue
      cat "$out/$case/listing$deck.out"
      sed -n 36,49p "$banners"   # the deck's banner page
      cat "$out/$case/storm$deck.out"
    done
  } > "$out/$case/report.txt"
  [ -f "$out/$case/punch.out" ] && cp "$out/$case/punch.out" "$out/$case/punch.txt"
  echo "$out/$case/report.txt"
done
