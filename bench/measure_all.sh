#!/usr/bin/env bash
# bench/measure_all.sh [--no-sync] [--float-check] [--reps N] [BUILD [WORK]]
# Measures, from a built tree (default build/, the default preset with the
# benchmarks), every figure that docs/PERFORMANCE.md and the README give, in
# one run, and prints one Markdown table: figure, value, and the command that
# measured it (the same command as in the doc's own section). Instruction
# counts come from callgrind, peak memory from getrusage (kavri_peak_memory,
# GNU time), times from Google Benchmark (minimum and median of N
# repetitions, default 5). Needs valgrind, sqlite3 and GNU time; strace for
# the system call counts and perf for rbxmnt's CPU time (their rows are left
# out without them); the store rows with LevelDB and SQLite need the
# benchmarks built with libleveldb-dev and libsqlite3-dev. --no-sync leaves
# out the synced store rows (the slowest, and the most dependent on the
# disk). The files stay in WORK (default a new
# folder under /tmp), each program's own output in WORK/*.txt and *.json.
# --float-check also writes every float through the results file's float
# text and the JSON library's and compares them (kavri_float_text_check,
# some minutes on four threads).
set -euo pipefail

sync=1
reps=5
floats=0
args=()
while [ $# -gt 0 ]; do
  case $1 in
    --no-sync) sync=0 ;;
    --float-check) floats=1 ;;
    --reps) reps=$2; shift ;;
    -h | --help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) args+=("$1") ;;
  esac
  shift
done
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${args[0]:-$root/build}" && pwd)
work=${args[1]:-$(mktemp -d /tmp/kavri-measure.XXXXXX)}
mkdir -p "$work"
work=$(cd "$work" && pwd)
bench=$build/bench
kavri=$build/kavri
maker=$bench/kavri_bench_deck
for need in "$kavri" "$maker" "$bench/kavri_peak_memory"; do
  if [ ! -x "$need" ]; then
    echo "measure_all: $need is not built (cmake --preset default && cmake --build build)" >&2
    exit 2
  fi
done
for tool in valgrind callgrind_annotate python3 /usr/bin/time; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "measure_all: $tool is missing (Debian: valgrind, python3, time)" >&2
    exit 2
  fi
done
export SOURCE_DATE_EPOCH=668164023
rows=$work/rows.tsv
: >"$rows"
started=$(date +%s)

# row FIGURE VALUE COMMAND
row() { printf '%s\t%s\t%s\n' "$1" "$2" "$3" >>"$rows"; }
step() { echo "measure_all: $* ($(($(date +%s) - started)) s)" >&2; }
have() { command -v "$1" >/dev/null 2>&1; }
millions() { awk -v a="$1" 'BEGIN { printf "%.2f million", a / 1e6 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

# callgrind NAME COMMAND...: runs the command in the current folder under
# callgrind and prints its total instructions (WORK/cg.NAME holds the profile).
callgrind() {
  local name=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.$name" --log-file="$work/cg.$name.log" \
    "$@" >"$work/cg.$name.stdout" 2>"$work/cg.$name.stderr" || true
  sed -n 's/.*Collected : //p' "$work/cg.$name.log" | tail -1
}
# inclusive NAME ROUTINE: a routine's inclusive instructions in WORK/cg.NAME.
inclusive() {
  callgrind_annotate --inclusive=yes --threshold=100 "$work/cg.$1" 2>/dev/null |
    awk -v r="kavri::$2(" '!found && index($0, r) { gsub(",", "", $1); print $1; found = 1 }'
}
# trace NAME COMMAND...: the command's reads and writes by offset, each with
# the path of its descriptor (strace -f -y), in WORK/strace.NAME.
trace() {
  local name=$1
  shift
  strace -f -y -e trace=pread64,pwrite64,pwritev -o "$work/strace.$name" "$@" >/dev/null 2>&1 || true
}
# callcount NAME FUNCTION: how many times WORK/cg.NAME calls the function
# (its callers' counts summed; FUNCTION is a piece of its line).
callcount() {
  callgrind_annotate --tree=caller --inclusive=yes --threshold=100 "$work/cg.$1" 2>/dev/null | awk -v f="$2" '
    /^$/ { n = 0; next }
    / < / { if (match($0, /\(([0-9,]+)x\)/)) { c = substr($0, RSTART + 1, RLENGTH - 3); gsub(",", "", c); n += c }; next }
    / \* / { if (index($0, f)) total += n; n = 0 }
    END { print total + 0 }'
}
# calls NAME SYSCALL [file|journal]: how many of them WORK/strace.NAME holds
# (to the database file or to its rollback journal, else to any file).
calls() {
  awk -v c="$2" -v w="${3:-}" '
    { call = $2; sub(/\(.*/, "", call) }
    call == c {
      journal = index($0, "-JOURNAL>") > 0
      if (w == "" || (w == "journal") == journal) n++
    }
    END { print n + 0 }' "$work/strace.$1"
}
# gbench NAME PROGRAM ARGS...: runs a Google Benchmark program with its
# results in WORK/NAME.json.
gbench() {
  local name=$1 program=$2
  shift 2
  "$program" --benchmark_repetitions="$reps" --benchmark_out="$work/$name.json" \
    --benchmark_out_format=json "$@" >"$work/$name.txt" 2>&1
}
# stat NAME BENCHMARK [min|median]: a benchmark's real time in WORK/NAME.json
# (minimum of the repetitions, or their median), with its unit.
stat() {
  python3 - "$work/$1.json" "$2" "${3:-min}" <<'EOF'
import json, statistics, sys
import re
def name(b):  # without the suffixes of UseRealTime and Iterations
    return re.sub(r"(/real_time|/iterations:\d+)+$", "", b.get("run_name", b["name"]))
runs = [b for b in json.load(open(sys.argv[1]))["benchmarks"]
        if name(b) == sys.argv[2] and b.get("run_type") == "iteration"
        and not b.get("error_occurred")]
if runs:
    times = [b["real_time"] for b in runs]
    t = min(times) if sys.argv[3] == "min" else statistics.median(times)
    print(f"{t:.0f} {runs[0]['time_unit']}" if t >= 100 else f"{t:.3g} {runs[0]['time_unit']}")
EOF
}
# counter NAME BENCHMARK COUNTER: a user counter of the benchmark's first run.
counter() {
  python3 - "$work/$1.json" "$2" "$3" <<'EOF'
import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_name", b["name"]).startswith(sys.argv[2]) and sys.argv[3] in b:
        print(f"{b[sys.argv[3]]:.0f}")
        break
EOF
}
# times NAME BENCHMARK: "minimum / median" of a benchmark.
times() { echo "$(stat "$1" "$2" min) / $(stat "$1" "$2" median)"; }
# seconds VALUE-WITH-UNIT: the time in seconds.
seconds() {
  awk '{ u = $2; f = (u == "ns") ? 1e-9 : (u == "us") ? 1e-6 : (u == "ms") ? 1e-3 : 1; print $1 * f }' <<<"$1"
}

# The decks, each run in a folder of its own with the table file.
decks=$work/decks
mkdir -p "$decks"
for n in 1 11 100 1000; do "$maker" "$n" "$decks/deck$n.dat"; done
: >"$decks/empty.dat"
rundir() {  # NAME: a fresh folder with the table file, printed
  rm -rf "${work:?}/run.$1"
  mkdir -p "$work/run.$1"
  cp "$root/data/KAVRIT.DAT" "$work/run.$1/"
  echo "$work/run.$1"
}
K='build/kavri INPUT=deckN.dat OUTPUT=r.txt PUNCH=p.txt RBXFILE=s.rbx'

step "the storm's instructions and start-up"
(
  cd "$(rundir cg)"
  echo "$(callgrind one "$kavri" INPUT="$decks/deck1.dat" OUTPUT=r1.txt PUNCH=p1.txt RBXFILE=s1.rbx)" >one
  echo "$(callgrind eleven "$kavri" INPUT="$decks/deck11.dat" OUTPUT=r11.txt PUNCH=p11.txt RBXFILE=s11.rbx)" >eleven
  echo "$(callgrind empty "$kavri" INPUT="$decks/empty.dat" OUTPUT=r0.txt PUNCH=p0.txt RBXFILE=s0.rbx)" >empty
)
one=$(cat "$work/run.cg/one")
eleven=$(cat "$work/run.cg/eleven")
empty=$(cat "$work/run.cg/empty")
per=$(((eleven - one) / 10))
cgcmd="valgrind --tool=callgrind $K (N = 1, 11), callgrind_annotate --inclusive=yes"
row "Instructions per basin, whole program ((11-basin - 1-basin) / 10)" "$(millions "$per") ($one and $eleven in all)" "$cgcmd"
for r in PMSBAS ELLBAS TMPDST HYEPRT PUNPI RDDECK RDBASN Format::write Format::read; do
  a=$(inclusive one "$r")
  b=$(inclusive eleven "$r")
  if [ -n "$a" ] && [ -n "$b" ]; then
    row "Per basin, $r (inclusive)" "$(millions $(((b - a) / 10)))" "$cgcmd"
  fi
done
for f in "kavri::SEGELL(" "directionOf(" ":malloc "; do
  what=${f#kavri::}
  what=${what#:}
  row "Per basin, calls of ${what%[( ]}" "$((($(callcount eleven "$f") - $(callcount one "$f")) / 10))" \
    "$cgcmd --tree=caller"
done
row "Instructions of start-up and shutdown (1-basin run less one basin)" "$(millions $((one - per)))" "$cgcmd"
row "Instructions of a run of an empty deck" "$(millions "$empty")" \
  "valgrind --tool=callgrind build/kavri INPUT=empty.dat OUTPUT=r.txt PUNCH=p.txt RBXFILE=s.rbx"

step "the 1,000-basin deck and peak memory"
(
  cd "$(rundir time)"
  /usr/bin/time -f '%e %U %M' -o "$work/time.1000" "$kavri" INPUT="$decks/deck1000.dat" \
    OUTPUT=r.txt PUNCH=p.txt RBXFILE=s.rbx >/dev/null 2>&1 || true
)
read -r wall user rss <"$work/time.1000"
row "1,000-basin deck, build/kavri: wall, user, peak RSS" "$wall s, $user s, $rss KiB" \
  "/usr/bin/time -v $K (N = 1000)"
"$bench/kavri_peak_memory" 1 100 1000 9999 >"$work/peak.txt" || true
"$bench/kavri_peak_memory" J=results.json 1 100 1000 9999 >"$work/peak-json.txt" || true
for n in 1 100 1000 9999; do
  without=$(awk -v n="$n" '$1 == n { print $2 }' "$work/peak.txt")
  with=$(awk -v n="$n" '$1 == n { print $2 }' "$work/peak-json.txt")
  row "Peak resident memory, $n-basin deck, without / with J=" "$without / $with KiB" \
    "build/bench/kavri_peak_memory [J=results.json] 1 100 1000 9999"
done

step "the results file's cost"
bash "$root/bench/results_file_cost.sh" "$kavri" "$maker" 9999 >"$work/results_file_cost.txt"
read -r plain json added < <(sed -n 's/instructions a basin: \([0-9]*\) without J=, \([0-9]*\) with J=, \([0-9-]*\) for.*/\1 \2 \3/p' \
  "$work/results_file_cost.txt")
rfc="bench/results_file_cost.sh build/kavri build/bench/kavri_bench_deck 9999"
row "Instructions the results file adds to a basin" "$(millions "$added") ($plain without J=, $json with)" "$rfc"
peakline=$(sed -n 's/^peak memory at //p' "$work/results_file_cost.txt")
row "Peak memory at 9,999 basins with J= less without; results file bytes" "$peakline" "$rfc"

if [ -x "$bench/kavri_bench" ]; then
  step "the whole-run benchmarks"
  gbench deck "$bench/kavri_bench"
  for b in BM_FullSearchBasin BM_Deck/1 BM_Deck/1000; do
    row "$b, minimum / median" "$(times deck "$b")" "build/bench/kavri_bench --benchmark_repetitions=$reps"
  done
fi

if [ -x "$bench/kavri_format_bench" ]; then
  step "fixed-point fields"
  gbench format "$bench/kavri_format_bench"
  for b in BM_EngineF8_3 BM_EngineExactF8_3 BM_SnprintfF8_3 BM_ToCharsF8_3 BM_EngineRecord10F8_3; do
    row "$b, minimum / median" "$(times format "$b")" "build/bench/kavri_format_bench --benchmark_repetitions=$reps"
  done
fi

if [ -x "$bench/kavri_store_bench" ]; then
  step "the database store"
  filter='BM_Store1000$|BM_Plain|BM_SqliteBlob1000$|BM_LeveldbPut1000$|BM_StorePerSeries'
  if [ "$sync" = 1 ]; then filter="$filter|Sync|BM_SqliteBlob1000Full"; fi
  sbcmd="build/bench/kavri_store_bench --benchmark_repetitions=$reps"
  gbench store "$bench/kavri_store_bench" --benchmark_filter="$filter"
  names=(BM_Store1000 BM_PlainWrite BM_PlainSlotWrites BM_SqliteBlob1000 BM_LeveldbPut1000)
  if [ "$sync" = 1 ]; then names+=(BM_Store1000Sync BM_SqliteBlob1000Full BM_LeveldbPut1000Sync); fi
  for b in "${names[@]}"; do
    t=$(times store "$b")
    if [ "$t" != " / " ]; then row "$b, minimum / median" "$t" "$sbcmd"; fi
  done
  pair() {  # MINE PEER: the ratio of their minimum and of their median times
    local a b c d
    a=$(seconds "$(stat store "$1" min)")
    b=$(seconds "$(stat store "$2" min)")
    c=$(seconds "$(stat store "$1" median)")
    d=$(seconds "$(stat store "$2" median)")
    if [ -n "$(stat store "$1" min)" ] && [ -n "$(stat store "$2" min)" ]; then
      row "$1 / $2, minimum / median" "$(ratio "$a" "$b")x / $(ratio "$c" "$d")x" "$sbcmd"
    fi
  }
  for peer in BM_PlainWrite BM_PlainSlotWrites BM_SqliteBlob1000 BM_LeveldbPut1000; do
    pair BM_Store1000 "$peer"
  done
  if [ "$sync" = 1 ]; then
    for peer in BM_SqliteBlob1000Full BM_LeveldbPut1000Sync BM_Store1000; do
      pair BM_Store1000Sync "$peer"
    done
  fi
  for kind in BM_StorePerSeries BM_StorePerSeriesFitted BM_StorePerSeriesDefault; do
    line=""
    for n in 10 100 1000 10000; do
      t=$(seconds "$(stat store "$kind/$n" min)")
      line="$line$(awk -v t="$t" -v n="$n" 'BEGIN { printf "%.1f", t / n * 1e6 }') us, "
    done
    row "$kind per series at 10 / 100 / 1,000 / 10,000 series (minimum / N)" "${line%, }" "$sbcmd"
  done
fi

if [ -x "$bench/kavri_store_run" ]; then
  step "the store's system calls and instructions"
  sr="$bench/kavri_store_run"
  (
    cd "$work"
    rm -f ONE.RBX MANY.RBX
    a=$(callgrind store1 "$sr" 1 5 "$work/one.rbx")
    rm -f ONE.RBX MANY.RBX
    b=$(callgrind store1001 "$sr" 1001 5 "$work/many.rbx")
    echo "$(((b - a) / 1000))" >"$work/store.instructions"
  )
  row "Instructions of the store per series (1,001 less 1 series, class 5)" \
    "$(cat "$work/store.instructions")" "valgrind --tool=callgrind build/bench/kavri_store_run 1001 5 FILE (less 1 5)"
  if have strace; then
    per() {  # ONE MANY CALL WHERE SERIES: the calls a series, many less one
      awk -v a="$(calls "$1" "$3" "$4")" -v b="$(calls "$2" "$3" "$4")" -v n="$5" \
        'BEGIN { printf "%.2f", (b - a) / n }'
    }
    st="strace -f -y -e trace=pread64,pwrite64,pwritev build/bench/kavri_store_run"
    rm -f "$work/ONE.RBX" "$work/MANY.RBX"
    trace store1 "$sr" 1 5 "$work/one.rbx"
    trace store1001 "$sr" 1001 5 "$work/many.rbx"
    for c in "pwritev file" "pwrite64 file" "pread64 file" "pwrite64 journal" "pread64 journal"; do
      set -- $c
      row "$1 per series to the $2, kavri_store_run (1,001 less 1 series, class 5)" \
        "$(per store1 store1001 "$1" "$2" 1000)" "$st 1001 5 FILE (less 1 5)"
    done
    for class in 8 4; do
      rm -f "$work/ONE.RBX" "$work/MANY.RBX"
      trace c1 "$sr" 1 "$class" "$work/one.rbx"
      trace c10001 "$sr" 10001 "$class" "$work/many.rbx"
      row "pread64 per series of the file, 10,000 series in class $class (10,001 less 1)" \
        "$(per c1 c10001 pread64 file 10000)" "$st 10001 $class FILE (less 1 $class)"
    done
    d=$(rundir strace)
    (cd "$d" && trace deck1000 "$kavri" INPUT="$decks/deck1000.dat" OUTPUT=r.txt PUNCH=p.txt RBXFILE=s.rbx)
    row "pread64 of the 1,000-basin deck, whole run: database file / journal" \
      "$(calls deck1000 pread64 file) / $(calls deck1000 pread64 journal)" \
      "strace -f -y -e trace=pread64 $K (N = 1000)"
  fi

  step "the series reader"
  rm -f "$work/READ.RBX"
  "$sr" 1001 5 "$work/read.rbx" >/dev/null
  a=$(callgrind read1 "$bench/kavri_read_run" "$work/READ.RBX" 1)
  b=$(callgrind read1001 "$bench/kavri_read_run" "$work/READ.RBX" 1001)
  row "Instructions per series read (1,001 less 1, class 5)" "$(((b - a) / 1000))" \
    "valgrind --tool=callgrind build/bench/kavri_read_run FILE 1001 (less FILE 1)"
  row "Sum of the values read (1,001 series)" "$(tail -1 "$work/cg.read1001.stdout")" \
    "build/bench/kavri_read_run FILE 1001"
fi

if [ -x "$build/rbxmnt" ] && [ -x "$bench/kavri_store_run" ] && have sqlite3; then
  step "rbxmnt beside SQLite"
  peers=$work/peers
  bash "$root/bench/rbxmnt_peers.sh" "$build" "$peers" >"$work/rbxmnt_peers.txt"
  while IFS='|' read -r _ what mine theirs r _; do
    what=$(echo "$what" | sed 's/^ *//; s/ *$//')
    case $what in
      print* | catalog* | check*)
        row "rbxmnt $what: instructions, rbxmnt / SQLite / ratio" "$(echo "$mine / $theirs / $r" | tr -s ' ')" \
          "bench/rbxmnt_peers.sh build WORK" ;;
    esac
  done <"$work/rbxmnt_peers.txt"
  series=/BASIN/S05000/PRECIP-INC//5MIN/PMS/
  window=(--start 02JAN2000 0000 --end 02JAN2000 0100)
  w=$(callgrind window "$build/rbxmnt" print "$peers/BIG.RBX" "$series" "${window[@]}")
  row "rbxmnt print with a window: instructions" "$(millions "$w")" \
    "valgrind --tool=callgrind build/rbxmnt print BIG.RBX $series ${window[*]}"
  if have strace; then
    trace window "$build/rbxmnt" print "$peers/BIG.RBX" "$series" "${window[@]}"
    row "rbxmnt print with a window: pread64 calls" "$(calls window pread64)" \
      "strace -f -y -e trace=pread64 build/rbxmnt print BIG.RBX $series ${window[*]}"
  fi
  for what in window plain catalog; do
    case $what in
      window) cmd=(print "$peers/BIG.RBX" "$series" "${window[@]}") ;;
      plain) cmd=(print "$peers/BIG.RBX" "$series") ;;
      catalog) cmd=(catalog "$peers/BIG.RBX") ;;
    esac
    best=""
    for _ in 1 2 3; do
      /usr/bin/time -f '%e %M' -o "$work/time.$what" "$build/rbxmnt" "${cmd[@]}" >/dev/null 2>&1 || true
      read -r e m <"$work/time.$what"
      best=$(awk -v a="$best" -v e="$e" -v m="$m" 'BEGIN { split(a, x, " "); if (a == "" || e < x[1]) print e, m; else print a }')
    done
    read -r e m <<<"$best"
    row "rbxmnt ${cmd[0]} ($what): wall time (minimum of 3), peak RSS" "$e s, $m KiB" \
      "/usr/bin/time -v build/rbxmnt ${cmd[*]#$peers/}"
  done
  # CPU time of the windowed print beside that of --help, the process alone
  if have perf && perf stat -x, -e task-clock true >/dev/null 2>&1; then
    clock() { perf stat -r 50 -x, -e task-clock "$@" 2>&1 >/dev/null | awk -F, '/task-clock/ { print $1 }'; }
    row "rbxmnt print with a window / rbxmnt --help: task-clock, mean of 50" \
      "$(clock "$build/rbxmnt" print "$peers/BIG.RBX" "$series" "${window[@]}") ms / $(clock "$build/rbxmnt" --help) ms" \
      "perf stat -r 50 -e task-clock build/rbxmnt print BIG.RBX $series ${window[*]}"
  fi
fi

if [ -x "$bench/kavri_results_read" ]; then
  step "reading a results file"
  (
    cd "$(rundir read)"
    "$kavri" INPUT="$decks/deck100.dat" OUTPUT=r.txt PUNCH=p.txt RBXFILE=s.rbx J=results.json >/dev/null 2>&1 || true
    "$bench/kavri_results_read" results.json 10 >"$work/results_read.txt"
  )
  row "Results file of 100 basins read by the tools' reader" "$(cat "$work/results_read.txt")" \
    "build/bench/kavri_results_read results.json 10 (kavri J= on kavri_bench_deck 100)"
fi

if [ -x "$bench/kavri_figures_bench" ]; then
  step "the figures"
  gbench figures "$bench/kavri_figures_bench"
  for f in 0:PNG 1:SVG 2:PDF; do
    b="BM_BasinFigures/png0_svg1_pdf2:${f%%:*}"
    row "The four figures of a basin, ${f#*:}: minimum / median, bytes" \
      "$(times figures "$b"), $(counter figures "$b" bytes_per_basin) bytes" \
      "build/bench/kavri_figures_bench --benchmark_repetitions=$reps"
  done
fi

if [ -x "$bench/kavri_grid_bench" ]; then
  step "the storm as a grid"
  gbench grid "$bench/kavri_grid_bench"
  for b in BM_GridNetcdf BM_GridGeotiff; do
    row "$b, minimum / median" "$(times grid "$b")" "build/bench/kavri_grid_bench --benchmark_repetitions=$reps"
  done
  if [ -x "$build/kavri-basin" ] && [ -f "$bench/grid_bench/results.json" ]; then
    d=$(rundir grid)
    cp "$bench/grid_bench/results.json" "$d/"
    n=$(cd "$d" && callgrind grid "$build/kavri-basin" grid results.json -o storm.nc --cell 1000)
    row "kavri-basin grid to netCDF: instructions" "$(millions "$n")" \
      "valgrind --tool=callgrind build/kavri-basin grid results.json -o storm.nc --cell 1000"
  fi
fi

if [ "$floats" = 1 ] && [ -x "$bench/kavri_float_text_check" ]; then
  step "every float's text"
  t0=$(date +%s)
  "$bench/kavri_float_text_check" 4 >"$work/float_text_check.txt" 2>&1 || true
  row "Every finite float through the results file's text and the library's" \
    "$(tail -1 "$work/float_text_check.txt") ($(($(date +%s) - t0)) s)" "build/bench/kavri_float_text_check 4"
fi

step "done"
echo "| Figure | Value | Command |"
echo "|---|---|---|"
while IFS=$'\t' read -r figure value command; do
  echo "| $figure | $value | \`$command\` |"
done <"$rows"
echo
echo "Measured in $(($(date +%s) - started)) s on $(nproc) processors; files in $work"
