#!/usr/bin/env bash
# The real game in a real window: starts frontveil on a private X server and plays its first start
# with the system's own mouse events, as a new player would, then turns to manual fire in the
# settings, goes into a quick team match and plays a moment of it with real keys and mouse: walks,
# looks round and shoots, which the ammunition counter on the screen shows. Where to click is asked
# of the driver, which lays the same screens out at the same size.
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
# The screen's pixels are kept in a file as well, to read what the game shows.
Xvfb "$display" -screen 0 "${size}x24" -fbdir "$work" -nolisten tcp >"$work/xvfb.log" 2>&1 &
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

# Manual fire, so that the mouse's left button is the trigger; then a quick team match.
menu="$third
tap 0
until shown AnaSettingAc"
sleep 1
click "$menu" AnaSettingAc
settings="$menu
tap AnaSettingAc
until shown ManuelFire"
sleep 1
click "$settings" ManuelFire
sleep 0.5
click "$settings
tap ManuelFire" Back
select="$settings
tap ManuelFire
tap Back
until shown GameSelectEkraniAc"
sleep 1
click "$select" GameSelectEkraniAc
battle="$select
tap GameSelectEkraniAc
until shown QuickJoinTDM"
sleep 1
# Once a rewarded video is ready the menu offers a free upgrade first; its "No, battle" goes on.
offer="$(place "$battle
wait 10
tap QuickJoinTDM
until shown CancelFreeUpgrade 5" CancelFreeUpgrade)"
click "$battle" QuickJoinTDM
# The match's map is drawn at random: any scene after the menu.
arena='\[Scenes\] loaded \([^SM]\|S[^t]\|M[^e]\)'
for _ in $(seq 30); do grep -q "$arena" "$work/game.out" && break; sleep 0.1; done
if ! grep -q "$arena" "$work/game.out" && [[ -n "$offer" ]]; then
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" $offer click 1
fi
await "$arena" 30

# The screen as the X server keeps it in its file (XWD: a header, a colour table, then rows of
# 32-bit pixels, blue first): where the row of pixels at X Y starts.
offset() {
    local file="$work/Xvfb_screen0" header colours line
    read -r header colours line < <(od -An -tu1 -N80 "$file" | tr -s ' \n' ' ' | awk '{
        h = $1*16777216 + $2*65536 + $3*256 + $4
        l = $49*16777216 + $50*65536 + $51*256 + $52
        c = $77*16777216 + $78*65536 + $79*256 + $80
        print h, c, l }')
    echo $((header + colours * 12 + $2 * line + $1 * 4))
}
# A checksum of the rectangle X Y W H.
pixels() {
    local x="$1" y="$2" w="$3" h="$4" row
    for ((row = y; row < y + h; row++)); do
        dd if="$work/Xvfb_screen0" bs=1 skip="$(offset "$x" "$row")" count=$((w * 4)) 2>/dev/null
    done | cksum
}
# Whether the pixel at X Y is the health bar's green: the soldier is in and alive.
green() {
    local b g r
    read -r b g r < <(od -An -tu1 -j "$(offset "$1" "$2")" -N3 "$work/Xvfb_screen0")
    ((g > 150 && r < 140 && b < 140))
}
for _ in $(seq 300); do
    green 140 55 && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended while the soldier came in"
    sleep 0.1
done
green 140 55 || fail "no health bar within 30 s: the soldier did not come in"
# The ammunition counter, "30 | 120" while the clip is full.
ammo() { pixels 440 640 180 50; }
sleep 1
full="$(ammo)"
# Walks forward and sideways, looks round with the captured mouse, and fires a burst. With no
# window manager the keyboard's focus is given to the window by hand.
xdotool windowfocus --sync "$window"
xdotool keydown w
sleep 1
xdotool keydown a
sleep 0.5
xdotool keyup a keyup w
for _ in $(seq 10); do xdotool mousemove_relative -- 40 -4; sleep 0.05; done
kill -0 "$game_pid" 2>/dev/null || fail "the game ended while the soldier moved and looked"
xdotool mousedown 1
sleep 0.6
xdotool mouseup 1
sleep 0.5
kill -0 "$game_pid" 2>/dev/null || fail "the game ended after the shots"
[[ "$(ammo)" != "$full" ]] || fail "the shots took no rounds from the clip"
echo "play_in_window: in a quick match the soldier walked, looked round and fired with real keys and mouse"
