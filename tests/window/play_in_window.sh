#!/usr/bin/env bash
# The real game in a real window: starts frontveil on a private X server and plays its first start
# with the system's own mouse events, as a new player would. Where to click is asked of the driver,
# which lays the same screens out at the same size.
# The game's standard error is its log as it happens. Usage: play_in_window.sh FRONTVEIL FRONTVEIL_DRIVE
set -euo pipefail
game="$1" drive="$2"
size=1280x720
work="$(mktemp -d)"
xvfb_pid="" game_pid=""
finish() {
    [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
fail() {
    echo "play_in_window: $*" >&2
    echo "--- the game's log:" >&2
    tail -n 40 "$work/game.out" >&2 || true
    exit 1
}

# A display number nobody uses.
display=""
for n in $(seq 90 140); do
    if [[ ! -e "/tmp/.X11-unix/X$n" && ! -e "/tmp/.X$n-lock" ]]; then display=":$n"; break; fi
done
[[ -n "$display" ]] || fail "no free X display"
Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do DISPLAY="$display" xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY="$display" SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null

# Where the driver would touch WHAT on the screen reached by the script lines before it.
place() {
    local steps="$1" what="$2" data
    data="$(mktemp -d -p "$work")"
    printf '%s\nget place %s\n' "$steps" "$what" |
        SDL_VIDEODRIVER=offscreen "$drive" --data-dir "$data" --size "$size" - 2>/dev/null | tail -n 1 |
        sed -n 's/^ok \[\([0-9]*\), \([0-9]*\)\]$/\1 \2/p'
}
# Waits until the game's log has a line matching a pattern.
await() {
    local pattern="$1" seconds="$2"
    for _ in $(seq $((seconds * 10))); do
        grep -q -- "$pattern" "$work/game.out" 2>/dev/null && return 0
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for \"$pattern\""
        sleep 0.1
    done
    fail "no \"$pattern\" within $seconds s"
}
click() {
    local at
    at="$(place "$1" "$2")"
    [[ -n "$at" ]] || fail "the driver finds no $2"
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" $at click 1
}

mkdir -p "$work/data"
SDL_VIDEODRIVER=x11 "$game" --data-dir "$work/data" --size "$size" --seed 1 >"$work/game.out" 2>&1 &
game_pid=$!
window="$(timeout 60 xdotool search --sync --onlyvisible --name Frontveil | head -n 1)" || fail "no window within 60 s"
await "loaded Startup" 20

first='until shown AcceptPrivacy'
sleep 0.5
click "$first" AcceptPrivacy
second="$first
tap AcceptPrivacy
until shown OnClickLoginAsGuestButton"
sleep 0.5
click "$second" OnClickLoginAsGuestButton
# The first start goes into the tutorial by itself a moment after the menu loads; the player
# cancels it from the loading view, so where to click is known before.
tutorial="$second
tap OnClickLoginAsGuestButton
until scene Menu 20
until shown CancelPlay"
cancel="$(place "$tutorial" CancelPlay)"
[[ -n "$cancel" ]] || fail "the driver finds no CancelPlay"
await "loaded Menu" 30
# shellcheck disable=SC2086
xdotool mousemove --window "$window" $cancel click 1
# The menu asks for the country; the first one in the list is taken.
third="$tutorial
tap CancelPlay
until shown Turkey"
sleep 1
click "$third" 0
await "country 0 chosen" 10
# A real key: escape asks nothing of the menu but must not end or break the game.
xdotool key --window "$window" Escape
sleep 0.5
kill -0 "$game_pid" 2>/dev/null || fail "the game ended after a key"
echo "play_in_window: privacy, guest sign-in and country picked in a real window"
