#!/usr/bin/env bash
# A round with its bots, played by a master and a joiner through a relay that holds every room
# datagram back 200 ms and loses one in ten, either way: in the end phase both show the same
# team scores and the same kills and deaths for every bot.
#   lossy_round.sh SERVER RELAY DRIVE
set -euo pipefail
server="$1" relay="$2" drive="$3"
here=$(cd "$(dirname "$0")" && pwd)/lossy_round
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

# Waits for a program's "... on ADDRESS:PORT" line and prints the address.
address_of() {
    local log="$1" address=""
    for _ in $(seq 1 100); do
        address=$(sed -n 's/^[a-z]* on \(127\.0\.0\.1:[0-9]*\)$/\1/p' "$log" | head -1)
        [ -n "$address" ] && break
        sleep 0.1
    done
    echo "$address"
}

mkdir -p "$work/server" "$work/host" "$work/guest"
"$server" --port 0 --data-dir "$work/server" >"$work/server.log" 2>&1 &
pids+=($!)
server_address=$(address_of "$work/server.log")
[ -n "$server_address" ] || { echo "the server did not start"; cat "$work/server.log"; exit 1; }
"$relay" --to "$server_address" --delay 200 --loss 10 --seconds 400 >"$work/relay.log" 2>&1 &
relay_pid=$!
pids+=("$relay_pid")
address=$(address_of "$work/relay.log")
[ -n "$address" ] || { echo "the relay did not start"; cat "$work/relay.log"; exit 1; }

"$drive" --server "$address" --data-dir "$work/host" --seed 1 "$here/host.txt" >"$work/host.out" 2>"$work/host.log" &
host=$!
pids+=("$host")
# The joiner looks for the master's room by its name, once it is made.
room=""
for _ in $(seq 1 1200); do
    room=$(sed -n 's/.*room "\(.*\)" made.*/\1/p' "$work/server.log" | head -1)
    [ -n "$room" ] && break
    sleep 0.1
done
[ -n "$room" ] || { echo "the master made no room"; grep -v '^ok' "$work/host.out" | tail -5; exit 1; }
sed "s/@ROOM@/$room/g" "$here/guest.txt" >"$work/guest.txt"
"$drive" --server "$address" --data-dir "$work/guest" --seed 2 "$work/guest.txt" >"$work/guest.out" 2>"$work/guest.log" &
guest=$!
pids+=("$guest")

status=0
wait "$host" || { status=1; echo "master:"; grep -v '^ok' "$work/host.out" | tail -5; tail -5 "$work/host.log"; }
wait "$guest" || { status=1; echo "joiner:"; grep -v '^ok' "$work/guest.out" | tail -5; tail -5 "$work/guest.log"; }
kill -TERM "$relay_pid" 2>/dev/null || true
wait "$relay_pid" 2>/dev/null || true
cat "$work/relay.log"
((status == 0)) || exit 1

# The four figures each shows last: team A, team B, the bots' kills and their deaths.
host_scores=$(grep -E '^ok .' "$work/host.out" | tail -4)
guest_scores=$(grep -E '^ok .' "$work/guest.out" | tail -4)
echo "master: $(echo $host_scores)"
echo "joiner: $(echo $guest_scores)"
[ "$host_scores" = "$guest_scores" ] || { echo "the two clients ended the round with different scores"; exit 1; }
read -r a b < <(echo "$host_scores" | head -2 | cut -d' ' -f2 | paste - -)
((a + b > 0)) || { echo "nobody scored in the round, so the scores prove nothing"; exit 1; }
grep -qE ', [1-9][0-9]* lost' "$work/relay.log" || { echo "the relay lost nothing"; exit 1; }
