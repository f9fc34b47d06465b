#!/usr/bin/env bash
# frontveil-server killed mid-round: the player goes back to the menu with the notice, and the
# account data that the server acknowledged before the kill is there when it starts again.
#   server_killed.sh SERVER DRIVE
set -euo pipefail
server="$1" drive="$2"
here=$(cd "$(dirname "$0")" && pwd)/server_killed
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

# Starts the server on the accounts in $work/server and sets `address` once it listens.
start_server() {
    local before
    before=$(grep -c '^listening on' "$work/server.log" 2>/dev/null || true)
    "$server" --port 0 --data-dir "$work/server" >>"$work/server.log" 2>&1 &
    server_pid=$!
    pids+=("$server_pid")
    address=""
    for _ in $(seq 1 100); do
        if [ "$(grep -c '^listening on' "$work/server.log")" -gt "${before:-0}" ]; then
            address=$(sed -n 's/^listening on \(.*\)$/\1/p' "$work/server.log" | tail -1)
            return 0
        fi
        sleep 0.1
    done
    echo "the server did not start"
    cat "$work/server.log"
    exit 1
}

mkdir -p "$work/server"
start_server
"$drive" --server "$address" --data-dir "$work/first" --seed 1 "$here/player.txt" >"$work/player.out" 2>"$work/player.log" &
player=$!
pids+=("$player")

# Mid-round: the player is ready in the round once the script's "until match ready" is done.
ready_line=$(grep -v '^#' "$here/player.txt" | grep -n '^until match ready' | cut -d: -f1)
for _ in $(seq 1 1200); do
    [ "$(grep -c '' "$work/player.out")" -ge "$ready_line" ] && break
    kill -0 "$player" 2>/dev/null || break
    sleep 0.1
done
grep -q 'the account server holds the profile' "$work/player.log" ||
    { echo "the account server never acknowledged the profile"; tail -n 20 "$work/player.log"; exit 1; }
sleep 2
kill -9 "$server_pid"
status=0
wait "$player" || { status=1; echo "the player:"; grep -v '^ok' "$work/player.out" | tail -5; tail -n 10 "$work/player.log"; }

start_server
"$drive" --server "$address" --data-dir "$work/second" --seed 2 "$here/second_device.txt" >"$work/second.out" 2>"$work/second.log" ||
    { status=1; echo "the second device:"; grep -v '^ok' "$work/second.out" | tail -5; }
exit $status
