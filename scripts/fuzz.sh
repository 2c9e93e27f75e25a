#!/usr/bin/env bash
# Builds the fuzz targets (preset fuzz: clang, AddressSanitizer and UBSan) and runs each one for
# SECONDS (default 60) on its checked-in seeds (fuzz/corpus/TARGET) and a working corpus of its
# own (build/fuzz/corpus/TARGET, which grows between runs).
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]    fuzz every target, or only those named
#   scripts/fuzz.sh seeds [TARGET...]        write the seed corpus again (made by the app's code;
#                                            the reproducers of findings, finding-*, are kept)
#
# Any finding (a crash, a broken invariant, a leak, an input that runs over 10 s or takes more
# than 2 GB) ends the run with status 1; its input is kept in build/fuzz/findings/TARGET/, and
# is replayed with build/fuzz/fuzz/fuzz_TARGET FILE. Each target's line of figures (runs,
# executions per second, corpus size) is printed at its end.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

mode=run
seconds=60
if [ "${1:-}" = seeds ]; then
  mode=seeds
  shift
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  seconds="$1"
  shift
fi

scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

bin="$root/build/fuzz/fuzz"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(grep -v '^$' "$bin/targets.txt")
fi

status=0
for t in "${targets[@]}"; do
  exe="$bin/fuzz_$t"
  if [ ! -x "$exe" ]; then
    echo "fuzz: no target $t" >&2
    exit 2
  fi
  seeds="$root/fuzz/corpus/$t"
  if [ "$mode" = seeds ]; then
    # The seeds are made again; the reproducers of earlier findings (finding-*) stay.
    if [ -d "$seeds" ]; then find "$seeds" -maxdepth 1 -type f ! -name 'finding-*' -delete; fi
    NT_FUZZ_WRITE_SEEDS="$seeds" "$exe"
    continue
  fi
  work="$root/build/fuzz/corpus/$t"
  findings="$root/build/fuzz/findings/$t"
  mkdir -p "$work" "$findings"
  # A target's own libFuzzer flags, one per line, in fuzz/TARGET.options.
  flags=()
  if [ -f "$root/fuzz/$t.options" ]; then mapfile -t flags < <(grep -v '^[[:space:]]*\(#\|$\)' "$root/fuzz/$t.options"); fi
  echo "== $t: $seconds s"
  log="$root/build/fuzz/findings/$t.log"
  # The targets write files for every input: a scratch folder in memory where there is one.
  scratch=$(mktemp -d /dev/shm/nt-fuzz.XXXXXX 2>/dev/null || mktemp -d)
  if TMPDIR="$scratch" ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}" \
     UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:${UBSAN_OPTIONS:-}" \
     "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$findings/" "${flags[@]}" "$work" "$seeds" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    corpus=$(find "$work" "$seeds" -type f | wc -l)
    echo "   $t: $runs runs, $rate per second, corpus $corpus inputs"
  else
    status=1
    echo "   $t: FINDING (the input is in $findings/)" >&2
    grep -E "ERROR|invariant broken|SUMMARY|runtime error" "$log" | head -5 >&2 || true
    echo "   the whole report: $log" >&2
  fi
  rm -rf "$scratch"
done
exit $status
