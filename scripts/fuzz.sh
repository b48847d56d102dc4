#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a set time, several at once, and prints the
# executions of each. Each target grows its own corpus in BUILD_DIR/corpus/<reader> from the
# seeds in fuzz/corpus/<reader>; a finding (crash, leak, hang, broken check) is saved in
# BUILD_DIR/findings/<reader>/ and fails the run.
# Usage: fuzz.sh BUILD_DIR SECONDS [JOBS]
set -euo pipefail
dir=$(cd "$1" && pwd)
seconds=$2
jobs=${3:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)

targets=()
for exe in "$dir"/fuzz_*; do
  [ -x "$exe" ] && [ -f "$exe" ] && targets+=("$(basename "$exe")")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets in $dir" >&2
  exit 1
fi

run_one() {
  local name=$1 reader=${1#fuzz_}
  local corpus="$dir/corpus/$reader" findings="$dir/findings/$reader" log="$dir/logs/$reader.log"
  mkdir -p "$corpus" "$findings" "$dir/logs"
  local seeds=()
  [ -d "$root/fuzz/corpus/$reader" ] && seeds=("$root/fuzz/corpus/$reader")
  if "$dir/$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    echo "ok"
  else
    echo "FINDING"
  fi
}
export -f run_one
export dir root seconds

echo "fuzz: ${#targets[@]} targets, ${seconds} s each, ${jobs} at a time"
start=$(date +%s)
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'echo "{} $(run_one {})"' >"$dir/logs.summary" || true
failed=0
found=0
printf '%-28s %14s  %s\n' target executions result
while read -r name result; do
  reader=${name#fuzz_}
  execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$dir/logs/$reader.log" | awk '{print $2}' | tail -1)
  printf '%-28s %14s  %s\n' "$name" "${execs:--}" "$result"
  if [ "$result" != ok ]; then
    failed=1
    found=$((found + 1))
    grep -m 5 -E 'ERROR|invariant broken|SUMMARY|Test unit written' "$dir/logs/$reader.log" | sed 's/^/    /' || true
  fi
done < <(sort "$dir/logs.summary")
echo "fuzz: $(($(date +%s) - start)) s; logs in $dir/logs, findings in $dir/findings"
echo "fuzz: $((${#targets[@]} - found)) passed, $found failed"
exit $failed
