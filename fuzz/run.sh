#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each of them for a set time,
# one after another, in a single process each (one job, one worker).
#
#   fuzz/run.sh [SECONDS] [TARGET...]
#
# SECONDS per target (default 300); TARGET among format, dates, deck, zopen, results
# (default all). The build goes to build-fuzz/ (or $KAVRI_FUZZ_BUILD), the growing
# corpora to build-fuzz/corpus/<target>/ (the committed seeds and regressions
# are read, never written), found inputs to build-fuzz/artifacts/<target>/,
# the logs to build-fuzz/logs/<target>.log. A summary line per target gives
# the time, executions, coverage and findings; the exit status is 1 when any
# target found something. KAVRI_FUZZ_JOBS sets the build's parallelism
# (default 2); KAVRI_FUZZ_PARALLEL=1 runs the targets at the same time.
set -euo pipefail

# The whole script is one function, read in full before it runs, so that
# editing the file during a long run does not disturb that run.
main() {

    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    build=${KAVRI_FUZZ_BUILD:-$root/build-fuzz}
    seconds=${1:-300}
    shift || true
    if [[ $# -gt 0 ]]; then
        targets=("$@")
    else
        targets=(format dates deck zopen results)
    fi
    if ! [[ $seconds =~ ^[0-9]+$ ]] || [[ $seconds -eq 0 ]]; then
        echo "usage: $0 [SECONDS] [TARGET...]" >&2
        exit 2
    fi

    # clang with its fuzzer and sanitizer runtimes, installed from the Debian
    # packages only when a trial link fails.
    can_fuzz() {
        command -v clang++ >/dev/null 2>&1 || return 1
        local probe
        probe=$(mktemp -d)
        printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
            >"$probe/probe.cpp"
        clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" \
            >/dev/null 2>&1
        local status=$?
        rm -rf "$probe"
        return $status
    }
    if ! can_fuzz; then
        echo "installing clang and its runtimes (clang, libclang-rt-dev)" >&2
        sudo=""
        [[ $(id -u) -eq 0 ]] || sudo=sudo
        $sudo apt-get update
        $sudo apt-get install -y clang libclang-rt-dev
        can_fuzz || { echo "clang cannot link a fuzz target" >&2; exit 2; }
    fi

    cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
    names=()
    for name in "${targets[@]}"; do names+=("fuzz_$name"); done
    cmake --build "$build" -j "${KAVRI_FUZZ_JOBS:-2}" --target "${names[@]}"

    # Input size and the time after which one input counts as a hang.
    options_of() {
        case $1 in
            format) echo "-max_len=4096 -timeout=10" ;;
            dates) echo "-max_len=1024 -timeout=5" ;;
            deck) echo "-max_len=16384 -timeout=30" ;;
            zopen) echo "-max_len=32768 -timeout=10" ;;
            results) echo "-max_len=32768 -timeout=20" ;;
            *) echo "unknown target $1" >&2; return 1 ;;
        esac
    }

    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

    # One target's run; its summary line goes to logs/<target>.summary.
    run_one() {
        local name=$1 options work artifacts log inputs folder dict marker status
        local last runs took cov ft corp findings
        options=$(options_of "$name")
        work="$build/corpus/$name"
        artifacts="$build/artifacts/$name"
        log="$build/logs/$name.log"
        mkdir -p "$work" "$artifacts" "$(dirname "$log")"
        inputs=("$work")
        for folder in corpus regressions; do
            if [[ -d $root/fuzz/$name/$folder ]]; then inputs+=("$root/fuzz/$name/$folder"); fi
        done
        dict=()
        if [[ -f $root/fuzz/$name/$name.dict ]]; then dict=(-dict="$root/fuzz/$name/$name.dict"); fi
        echo "== $name: $seconds s, $options" >&2
        marker="$build/logs/$name.start"
        touch "$marker"
        set +e
        # shellcheck disable=SC2086
        "$build/fuzz_$name" $options "${dict[@]}" -max_total_time="$seconds" -print_final_stats=1 \
            -artifact_prefix="$artifacts/" "${inputs[@]}" >"$log" 2>&1
        status=$?
        set -e
        last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
        took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
        cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
        ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
        corp=$(sed -n 's/.* corp: \([0-9]*\/[0-9A-Za-z]*\).*/\1/p' <<<"$last")
        findings=$(find "$artifacts" -type f -newer "$marker" | wc -l)
        printf '%-7s time %ss  runs %s  cov %s  ft %s  corpus %s  exit %s  findings %s\n' \
            "$name" "${took:-?}" "${runs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$status" \
            "$findings" >"$build/logs/$name.summary"
        [[ $status -eq 0 && $findings -eq 0 ]]
    }

    # KAVRI_FUZZ_PARALLEL=1 runs the targets at the same time, one process each.
    found=0
    pids=()
    for name in "${targets[@]}"; do
        if [[ ${KAVRI_FUZZ_PARALLEL:-0} == 1 ]]; then
            run_one "$name" &
            pids+=($!)
        else
            run_one "$name" || found=1
        fi
    done
    for pid in "${pids[@]}"; do wait "$pid" || found=1; done

    for name in "${targets[@]}"; do cat "$build/logs/$name.summary"; done
    exit $found
}

main "$@"
