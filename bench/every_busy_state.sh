#!/usr/bin/env bash
# Every room's busiest state and the forest's stretches still come about as the benchmarks bring
# them: a scenario line that no longer holds stops a state with "ERROR OCCURRED". The speed is
# not judged here; the test runs beside others.
# Usage: every_busy_state.sh NYLA_BENCH
set -u
out=$("$1" --benchmark_filter='BM_Room/|BM_ForestStretches' 2>&1)
code=$?
if [ $code -ne 0 ] || grep -q "ERROR OCCURRED" <<<"$out"; then
  grep -E "ERROR OCCURRED|has no line" <<<"$out" || tail -20 <<<"$out"
  exit 1
fi
echo "every busy state reached"
