#!/usr/bin/env bash
# The suite's replay of one fuzz target, run twice: each run starts from the committed
# seeds alone, in an emptied folder for what it adds, and mutates a fixed number of inputs
# from a fixed seed. Nothing a run does may hang on the clock, on addresses, on another
# thread's timing or on the comparisons libFuzzer overheard in an earlier input, so both
# runs must end alike: the same coverage, features and corpus after the seeds and at the
# end, and the same inputs kept. If they do not, a green commit could turn red on its next run, and this fails.
# Usage: replay.sh FUZZER FRESH_DIR SEEDS_DIR LIBFUZZER_OPTION...
set -euo pipefail
fuzzer="$1" fresh="$2" seeds="$3"
shift 3

# The lines that must agree, without the speed and memory libFuzzer reports beside them:
# the edges and features covered after the seeds (INITED) and at the end, the corpus, the
# inputs run and kept.
summary() {
  grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::(number_of_executed_units|new_units_added):' "$1" \
    | sed -E 's/[[:space:]]+exec\/s:.*$//'
  echo "kept: $(ls "$fresh" | wc -l) inputs, $(ls "$fresh" | LC_ALL=C sort | sha1sum | cut -c1-16)"
}

for run in 1 2; do
  rm -rf "$fresh"
  mkdir -p "$fresh"
  log="$fresh.run$run.log"
  status=0
  # Without address randomisation: the standard library's inlined code compares
  # addresses (is a string copied from inside itself?), and where the heap, the stack
  # and mapped memory lie decided such branches, so one run in twenty of fuzz_wrap_text
  # covered a few edges more than the others from the same seeds.
  setarch "$(uname -m)" --addr-no-randomize "$fuzzer" "$@" "$fresh" "$seeds" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "FAIL: run $run of $(basename "$fuzzer") ended with status $status (its log: $log)"
    exit 1
  fi
  summary "$log" >"$fresh.run$run.summary"
  grep -q 'DONE' "$fresh.run$run.summary" || { tail -n 20 "$log"; echo "FAIL: run $run printed no final line"; exit 1; }
  echo "run $run: $(grep INITED "$log" | sed -E 's/[[:space:]]+exec\/s:.*$//')"
  echo "run $run: $(grep DONE "$log")"
done
if ! diff "$fresh.run1.summary" "$fresh.run2.summary"; then
  echo "FAIL: two replays of one build of $(basename "$fuzzer") ended differently (above: first <, second >)"
  exit 1
fi
echo "both replays ended alike:"
cat "$fresh.run2.summary"
