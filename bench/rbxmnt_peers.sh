#!/usr/bin/env bash
# rbxmnt's whole-file commands on a file of 30,000 records (10,000 series of
# three day blocks, kavri_store_run 10000 8) beside SQLite doing the same
# work on a database of the same rows (pathname, the catalog's columns and
# the block's 288 values as a BLOB), instructions counted by callgrind for
# each whole process, in one run:
#   print of one series without a window / SELECT of its three rows by an index
#   catalog / SELECT of every row's catalog columns ORDER BY pathname (a sort)
#   check / PRAGMA integrity_check
# Prints a table in Markdown; the files stay in WORK_DIR.
#   bench/rbxmnt_peers.sh BUILD_DIR [WORK_DIR]
set -euo pipefail
build=$(cd "$1" && pwd)
work=${2:-$(mktemp -d)}
mkdir -p "$work"
rm -f "$work/BIG.RBX" "$work/peer.db"
"$build/bench/kavri_store_run" 10000 8 "$work/big.rbx" > /dev/null
sqlite3 "$work/peer.db" <<'SQL'
CREATE TABLE records(pathname TEXT, series TEXT, start INTEGER, type TEXT,
                     nvalues INTEGER, version INTEGER, program TEXT,
                     written TEXT, tag TEXT, scheme INTEGER, data BLOB);
WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 10000),
     d(k) AS (VALUES (1), (2), (3))
INSERT INTO records
SELECT printf('/BASIN/S%05d/PRECIP-INC/%02dJAN2000/5MIN/PMS/', n, k),
       printf('/BASIN/S%05d/PRECIP-INC//5MIN/PMS/', n), k, 'RTS', 288, 1, 'KAVR',
       '03JAN27 14:00:00', printf('T%d', n), 0, randomblob(1152)
FROM s, d ORDER BY n, k;
CREATE INDEX by_series ON records(series, start);
SQL

count() {
    local name=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file="$work/cg.$name" "$@" > /dev/null \
        2> "$work/cg.$name.err"
    sed -n 's/.*Collected : //p' "$work/cg.$name.err"
}
series=/BASIN/S05000/PRECIP-INC//5MIN/PMS/
rbx=$build/rbxmnt
print=$(count print "$rbx" print "$work/BIG.RBX" "$series")
select=$(count select sqlite3 "$work/peer.db" \
    "SELECT data FROM records WHERE series = '$series' ORDER BY start")
catalog=$(count catalog "$rbx" catalog "$work/BIG.RBX")
order=$(count order sqlite3 "$work/peer.db" \
    "SELECT pathname, type, nvalues, version, program, written, tag, scheme FROM records ORDER BY pathname")
check=$(count check "$rbx" check "$work/BIG.RBX")
integrity=$(count integrity sqlite3 "$work/peer.db" "PRAGMA integrity_check")

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
millions() { awk -v a="$1" 'BEGIN { printf "%.1f million", a / 1e6 }'; }
echo "| Command | rbxmnt | SQLite | rbxmnt / SQLite |"
echo "|---|---|---|---|"
echo "| print without a window / SELECT by index | $(millions "$print") | $(millions "$select") | $(ratio "$print" "$select") |"
echo "| catalog / ORDER BY pathname | $(millions "$catalog") | $(millions "$order") | $(ratio "$catalog" "$order") |"
echo "| check / PRAGMA integrity_check | $(millions "$check") | $(millions "$integrity") | $(ratio "$check" "$integrity") |"
