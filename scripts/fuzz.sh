#!/usr/bin/env bash
# Runs every libFuzzer harness of a fuzz build on its seeds in tests/data/fuzz/.
#   scripts/fuzz.sh [build folder] [seconds each] [harnesses at once] [harness names...]
# New inputs go to a scratch corpus (the seeds stay as they are); a finding is
# kept as <build>/fuzz-artifacts/<harness>-crash-... and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
seconds=${2:-10}
jobs=${3:-2}
seeds=$PWD/tests/data/fuzz
mkdir -p "$build"
artifacts="$(cd "$build" && pwd)/fuzz-artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$artifacts"
# Process-wide state of fontconfig and the locale is not a leak of the harness.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

harnesses=("${@:4}")
if [ ${#harnesses[@]} -eq 0 ]; then
  for bin in "$build"/bin/fuzz_*; do
    name=${bin##*/fuzz_}
    [ "$name" = seeds ] && continue
    harnesses+=("$name")
  done
fi
[ ${#harnesses[@]} -gt 0 ] || { echo "no harness in $build/bin" >&2; exit 1; }

# The chunk names of the chunked formats, for the harnesses that read them.
dictionary() {
  case $1 in
    projectfile) echo fuzz/dict/project.dict ;;
    ilbmfile | rgb8file | thumbnail | imageload) echo fuzz/dict/iff.dict ;;
    psdfile) echo fuzz/dict/psd.dict ;;
    deepfile | deepmovie | deeppack) echo fuzz/dict/deep.dict ;;
  esac
}

run() {
  local name=$1
  mkdir -p "$scratch/$name"
  local status=0
  local options=()
  local dict
  dict=$(dictionary "$name")
  [ -n "$dict" ] && options+=("-dict=$PWD/$dict")
  # Harness output (warnings of damaged files) is closed; libFuzzer keeps its own.
  # An allocation or a resident size past 2 GB is a finding, as is an input that
  # takes more than 10 s.
  local attempt
  for attempt in 1 2; do
    status=0
    "$build/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=2048 \
      -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$artifacts/$name-" "${options[@]}" \
      "$scratch/$name" "$seeds/$name" >"$scratch/$name.log" 2>&1 || status=$?
    # LeakSanitizer's own tracer failing at exit, after the run finished with no
    # report, is a failure of the tool, not a finding: run once more.
    [ $status -ne 0 ] && [ $attempt -eq 1 ] && grep -q 'LeakSanitizer has encountered a fatal error' "$scratch/$name.log" &&
      ! grep -q 'ERROR: libFuzzer\|ERROR: AddressSanitizer\|ERROR: LeakSanitizer\|runtime error' "$scratch/$name.log" || break
    echo "fuzz_$name: LeakSanitizer failed at exit; running it again"
  done
  local execs cov
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$name.log")
  # The coverage libFuzzer last reported: edges (cov) and features (ft).
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$scratch/$name.log" | tail -n 1 || true)
  if [ $status -ne 0 ]; then
    # Kept for the end of the run too, where a log's tail shows it.
    { echo "fuzz_$name: FAILED (exit $status)"; tail -n 60 "$scratch/$name.log"; } | tee "$scratch/$name.failed"
    return 1
  fi
  echo "fuzz_$name: ${execs:-?} inputs in ${seconds} s, ${cov:-cov: ?}, no finding"
}

failed=0
pids=()
names=()
for name in "${harnesses[@]}"; do
  run "$name" &
  pids+=($!)
  names+=("$name")
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done
if [ $failed -ne 0 ]; then
  echo "---- failed harnesses, again ----"
  cat "$scratch"/*.failed 2>/dev/null || true
fi
exit $failed
