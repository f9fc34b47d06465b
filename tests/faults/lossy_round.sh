#!/usr/bin/env bash
# A round with its bots, played by a master and a joiner through a relay that holds every room
# datagram back 200 ms and loses one in ten, either way: in the end phase both show the same
# team scores and the same kills and deaths for every bot.
#   lossy_round.sh SERVER RELAY DRIVE
set -euo pipefail
server="$1" relay="$2" drive="$3"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../with_server.sh"
work_folder
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

start_server "$server"
"$relay" --to "$address" --delay 200 --loss 10 --seconds 400 >"$work/relay.log" 2>&1 &
relay_pid=$!
pids+=("$relay_pid")
address=$(address_in "$work/relay.log" relaying)
[ -n "$address" ] || { echo "the relay did not start"; cat "$work/relay.log"; exit 1; }

start_player "$drive" host 1 "$here/lossy_round/host.txt"
# The joiner looks for the master's room by its name, once it is made.
room=$(room_made 120)
[ -n "$room" ] || { echo "the master made no room"; errors_in host 5; exit 1; }
sed "s/@ROOM@/$room/g" "$here/lossy_round/guest.txt" >"$work/guest.txt"
start_player "$drive" guest 2 "$work/guest.txt"

status=0
wait "$host" || { status=1; errors_in host 5; }
wait "$guest" || { status=1; errors_in guest 5; }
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
