#!/bin/bash
# Each case as a user meets it: the built programs run in a fresh directory
# holding the user's files; the exit status and the message are checked, and
# every file that was there before is still there, byte for byte.
#   bash user_cases.sh <source dir> <build dir>   (SHOW=1: every case's output)
set -u
src=$1
bin=$2
export PATH="$bin:$PATH"
export KAVRI_TABLES="$src/data/KAVRIT.DAT"
failures=0
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT

# The example deck with one line replaced (sed script), as deck.dat.
deck() {
    sed "$1" "$src/examples/first.dat" >deck.dat
}

# check NAME STATUS PATTERN COMMAND [THEN]: sets up with setup_NAME in a
# fresh directory, runs COMMAND in bash there, and wants status STATUS, the
# extended regular expression PATTERN (unless empty) in its output, and
# THEN (a command run afterwards) to succeed.
check() {
    local name=$1 want=$2 pattern=$3 command=$4 then=${5:-true}
    local dir="$top/$name"
    mkdir "$dir" && cd "$dir" || return
    "setup_$name" >/dev/null 2>&1
    find . -type f -exec sha256sum {} + | sort >"$top/$name.before"
    bash -c "$command" >"$top/$name.out" 2>&1
    local status=$?
    local problem=""
    [ "$status" = "$want" ] || problem+=" status $status, not $want;"
    if [ -n "$pattern" ]; then
        grep -Eq -- "$pattern" "$top/$name.out" || problem+=" no /$pattern/ in the output;"
    fi
    if [ -s "$top/$name.before" ]; then
        sha256sum --quiet -c "$top/$name.before" >/dev/null 2>&1 || problem+=" an earlier file changed;"
    fi
    bash -c "$then" >>"$top/$name.out" 2>&1 || problem+=" failed: $then;"
    if [ -n "$problem" ]; then
        echo "FAILED $name:$problem"
        sed 's/^/    /' "$top/$name.out"
        failures=$((failures + 1))
    else
        echo "ok $name"
        [ -z "${SHOW:-}" ] || sed 's/^/    /' "$top/$name.out"
    fi
    cd "$top" || exit 1
}

# A deck, a results file and a database of the example deck.
setup_example() {
    cp "$src/examples/first.dat" deck.dat
    kavri I=deck.dat O=report.txt P=punch.txt R=storms.rbx J=results.json
}

path='/EXAMPLE RIVER/CREEK/PRECIP-INC//1HOUR/FIRST DECK/'

setup_st_left_justified() { deck 's/^ST  60.0    0.30      7.     1.0$/ST  60.0    0.30      7.1/'; }
check st_left_justified 1 "ST card [0-9]+, field 4 '1 +' is not right-justified.*read as 10000000" \
    'kavri --strict I=deck.dat O=report.txt J=results.json' \
    'grep -q not-right-justified results.json && grep -q "1 warning (--strict)" '"$top/st_left_justified.out"

# Its page and every figure of the basin tell of it.
setup_st_left_justified_page() {
    setup_st_left_justified
    kavri I=deck.dat O=report.txt J=results.json
}
check st_left_justified_page 0 "report.html" 'kavri-figures results.json --html -o figures/' \
    'grep -q "is not right-justified and has no decimal point: read as 10000000" figures/report.html && [ "$(grep -l "1 warning: see the report" figures/CREEK-*.svg | wc -l)" = 4 ]'

setup_zz_missing() { deck '/^ZZ$/d'; }
check zz_missing 1 "warning: the input ends without a ZZ card" \
    'kavri --strict I=deck.dat O=report.txt J=results.json' \
    'python3 -c "import json,sys; w=json.load(open(\"results.json\"))[\"run\"][\"warnings\"]; sys.exit(w[0][\"kind\"] != \"zz-missing\")"'

# The page shows that warning of the run in the box at its top.
setup_zz_missing_page() {
    deck '/^ZZ$/d'
    kavri I=deck.dat O=report.txt J=results.json
}
check zz_missing_page 0 "report.html" 'kavri-figures results.json --html -o figures/' \
    'grep -q "1 warning on the run" figures/report.html && grep -q "the input ends without a ZZ card closing the deck" figures/report.html'

setup_carried_centre() { cp "$src/tests/export/decks/two_basins_one_centre.dat" deck.dat; }
check carried_centre 0 "basin TWO has no SC card: its storm centre \(5, 5\) is carried over from" \
    'kavri I=deck.dat O=report.txt J=results.json' \
    'grep -q "basin TWO has no HO card" '"$top/carried_centre.out"

setup_zw_key() { deck 's/^ZW  A=EXAMPLE RIVER,F=FIRST DECK$/ZW  A=EXAMPLE RIVER,G=FIRST DECK/'; }
check zw_key 1 "ZW card [0-9]+, 'G=FIRST DECK': the key G is not one of A to F; ignored" 'kavri --strict I=deck.dat O=report.txt J=results.json'

setup_comment_not_utf8() { deck $'1s/^/** caf\xe9\\n/'; }
check comment_not_utf8 0 "NORMAL END OF KAVRI" 'kavri I=deck.dat O=report.txt J=results.json' \
    'iconv -f UTF-8 -t UTF-8 results.json >/dev/null && python3 -c "import json; json.load(open(\"results.json\"))"'

setup_keyword_near_miss() { cp "$src/examples/first.dat" deck.dat; }
check keyword_near_miss 2 "INPT: did you mean INPUT\?" 'kavri INPT=deck.dat O=report.txt'

setup_database_not_rbx() {
    cp "$src/examples/first.dat" deck.dat
    echo "my notes" >old.txt
}
check database_not_rbx 1 "old.txt CANNOT BE USED \(ZOPEN STATUS -4\): it is not a database file.*it is left as it is" 'kavri I=deck.dat O=report.txt R=old.txt'

setup_csv_round_trip() { setup_example; }
check csv_round_trip 0 "" \
    "rbxmnt print storms.rbx '$path' --csv | rbxmnt import copy.rbx '$path'" \
    "diff <(rbxmnt print storms.rbx '$path') <(rbxmnt print copy.rbx '$path')"

setup_pathname_near_miss() { setup_example; }
check pathname_near_miss 1 "did you mean '/EXAMPLE RIVER/CREEK/PRECIP-INC//1HOUR/FIRST DECK/'\? \(case or blanks differ\)" \
    "rbxmnt print storms.rbx '/example river/CREEK/PRECIP-INC//1HOUR/FIRST DECK/'"

setup_basin_near_miss() { setup_example; }
check basin_near_miss 1 "no basin named 'creek'; did you mean 'CREEK'\?" 'kavri-figures results.json --basin creek -o figures/'

setup_cards_help() { :; }
check cards_help 0 "^Usage: kavri-basin cards LAYER" 'kavri-basin cards --help'

setup_isohyets_gpkg_kept() {
    cp "$src/tests/figures/fixtures/georeferenced.dat" deck.dat
    kavri I=deck.dat O=report.txt J=results.json
    kavri-basin isohyets results.json -o project.gpkg
}
check isohyets_gpkg_kept 1 "project.gpkg: the file exists; --overwrite replaces it" \
    'kavri-basin isohyets results.json -o project.gpkg'

echo "$failures failed"
[ "$failures" = 0 ]
