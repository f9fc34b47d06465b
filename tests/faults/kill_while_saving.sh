#!/usr/bin/env bash
# The game killed at random moments while it saves: every start after a kill finds the profile
# whole, with at least every change that was reported saved before the kill.
#   kill_while_saving.sh FRONTVEIL_DRIVE [ROUNDS]
set -euo pipefail
drive="$1" rounds="${2:-8}"
work="$(mktemp -d)"
pid=""
trap '[[ -n "$pid" ]] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
data="$work/data"
mkdir -p "$data"
run() { "$drive" --data-dir "$data" --seed "$1" - 2>>"$work/log"; }
fail() {
    echo "kill_while_saving: $*" >&2
    grep -E ' (W|E) \[' "$work/log" | tail -n 20 >&2 || true
    exit 1
}

printf '%s\n' "until shown AcceptPrivacy" "tap AcceptPrivacy" "until shown OnClickLoginAsGuestButton" \
    "tap OnClickLoginAsGuestButton" "until scene Menu 20" "until shown Turkey" "tap 0" "set save KillCounter 0" |
    run 1 >"$work/out" || fail "the first start did not reach the menu"

signin=("until shown OnClickLoginAsGuestButton" "tap OnClickLoginAsGuestButton" "until scene Menu 20")
saved=0
for round in $(seq "$rounds"); do
    # Count up from what is saved, one save a command, with a text that grows the file.
    script=("${signin[@]}")
    for n in $(seq $((saved + 1)) $((saved + 400))); do
        script+=("set save KillCounter $n" "set save KillNote \"$(printf 'note %.0s' $(seq $((n % 40))))\"")
    done
    printf '%s\n' "${script[@]}" >"$work/script"
    "$drive" --data-dir "$data" --seed "$round" "$work/script" >"$work/out" 2>>"$work/log" &
    pid=$!
    sleep "0.$((RANDOM % 9 + 2))$((RANDOM % 10))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
    # Each command prints one line once it is done; the last counter among them was saved.
    done_lines=$(wc -l <"$work/out")
    acknowledged=$saved
    if ((done_lines > ${#signin[@]})); then
        last="${script[$((done_lines - 1))]}"
        [[ "$last" == "set save KillCounter "* ]] || last="${script[$((done_lines - 2))]}"
        acknowledged="${last##* }"
    fi
    : >"$work/log"
    found="$(printf '%s\n' "${signin[@]}" "get save KillCounter" | run 100 | tail -n 1)"
    grep -q "is damaged" "$work/log" && fail "round $round: the profile was damaged"
    value="${found#ok }"
    [[ "$value" =~ ^[0-9]+$ ]] || fail "round $round: no counter after the kill ($found)"
    ((value >= acknowledged)) || fail "round $round: $value saved, but $acknowledged was reported saved"
    saved=$value
done
echo "kill_while_saving: $rounds kills, the profile whole each time, the counter at $saved"
