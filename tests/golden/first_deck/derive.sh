#!/bin/sh
# Rebuilds the expected report and punch file of examples/first.dat from the
# independent Fortran computation (derive.f90), the banner pages of the
# basin_by_area case (the same run date and time) and the database library's
# lines for the example's write, derived in ../database/derive.f90:
#   sh derive.sh [output directory, default: a temporary one]
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$here/../../..
out=${1:-$(mktemp -d)}
mkdir -p "$out"
gfortran -O0 -J "$out" -o "$out/derive" "$here/derive.f90"
(cd "$out" && ./derive "$root/examples/first.dat" "$root/data/KAVRIT.DAT" \
    listing.out storm.out punch.out)
sh "$here/../database/derive.sh" "$out/database" > /dev/null
database=$out/database/first_deck
banners=$here/../basin_by_area/report.txt
{
  sed -n 1,21p "$banners"    # banner with the block letters
  cat "$out/listing.out"     # the input listing
  sed -n 36,49p "$banners"   # the deck's banner page
  sed '$d' "$out/storm.out"  # from the ID line to the hyetograph
  cat "$database/database.out"  # the file opened, the series written
  tail -n 1 "$out/storm.out" # the driver's last page eject
  cat "$database/close.out"  # the file's statistics at shutdown
} > "$out/report.txt"
cp "$out/punch.out" "$out/punch.txt"
echo "$out/report.txt"
echo "$out/punch.txt"
