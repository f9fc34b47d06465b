#!/usr/bin/env bash
# The programs' command lines: a bad option, a bad data folder or a bad settings file gives one
# clear line and a non-zero status; a script runs to its end; the same seed gives the same run.
set -uo pipefail
game="$1"
drive="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0

# expect STATUS PATTERN COMMAND...: the status, and the pattern in what the command printed.
expect() {
    local want="$1" pattern="$2"
    shift 2
    local output status
    output="$("$@" 2>&1 </dev/null)"
    status=$?
    if [[ $status -ne $want ]] || ! grep -qE -- "$pattern" <<<"$output"; then
        echo "FAIL: $* gave status $status (wanted $want), output:"
        echo "$output" | head -5
        failed=$((failed + 1))
    fi
}

echo '{"regions": [' >"$work/bad-settings.json"
mkdir -p "$work/badsettings" && cp "$work/bad-settings.json" "$work/badsettings/settings.json"
touch "$work/plain-file"

expect 2 "^frontveil: .*--bogus.* \(try --help\)$" "$game" --bogus
expect 2 "^frontveil: --size must be WIDTHxHEIGHT" "$game" --size big --data-dir "$work/d"
expect 2 "^frontveil: --server must be HOST:PORT" "$game" --server nowhere --data-dir "$work/d"
expect 2 "^frontveil: --server needs a port" "$game" --server host:99999 --data-dir "$work/d"
expect 1 "^frontveil: cannot create the data folder $work/plain-file/x" "$game" --data-dir "$work/plain-file/x"
expect 1 "^frontveil: $work/badsettings/settings.json: not valid JSON" "$game" --data-dir "$work/badsettings"
expect 0 "--data-dir" "$game" --help
expect 2 "^frontveil-drive: .*--nope" "$drive" --nope
expect 1 "^frontveil-drive: cannot read the script $work/missing.txt" "$drive" --data-dir "$work/d" "$work/missing.txt"

mkdir -p "$work/elsewhere/bin" && cp "$drive" "$work/elsewhere/bin/"
expect 1 "^frontveil-drive: cannot find the game's data: $work/elsewhere/share/frontveil is missing" \
    "$work/elsewhere/bin/$(basename "$drive")" --data-dir "$work/d"

printf 'wait 1\nget scene\n' >"$work/script.txt"
expect 0 '^ok ("[^"]+"|null)$' "$drive" --data-dir "$work/d" --seed 3 "$work/script.txt"
printf 'wait 1\nfly away\nwait 1\n' >"$work/broken.txt"
expect 1 "^error unknown command \"fly\"$" "$drive" --data-dir "$work/d" "$work/broken.txt"

# Two runs with one seed are one run: the same lines, whatever the game shows by then.
printf 'wait 1\nbuttons\ntap AcceptPrivacy\nwait 1\ntap Guest\nwait 8\ntexts\nget scene\n' >"$work/journey.txt"
first="$("$drive" --data-dir "$work/run1" --seed 5 "$work/journey.txt" 2>/dev/null)"
second="$("$drive" --data-dir "$work/run2" --seed 5 "$work/journey.txt" 2>/dev/null)"
if [[ "$first" != "$second" ]]; then
    echo "FAIL: two runs with seed 5 differ:"
    diff <(echo "$first") <(echo "$second") | head -10
    failed=$((failed + 1))
fi

if [[ $failed -ne 0 ]]; then
    echo "$failed case(s) failed"
    exit 1
fi
echo "all cases passed"
