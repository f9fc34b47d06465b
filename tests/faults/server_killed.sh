#!/usr/bin/env bash
# frontveil-server killed mid-round: the player goes back to the menu with the notice, and the
# account data that the server acknowledged before the kill is there when it starts again.
#   server_killed.sh SERVER DRIVE
set -euo pipefail
server="$1" drive="$2"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../with_server.sh"
work_folder
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

start_server "$server"
start_player "$drive" first 1 "$here/server_killed/player.txt"

# Mid-round: the player is ready in the round once the script's "until match ready" is done.
ready_line=$(grep -v '^#' "$here/server_killed/player.txt" | grep -n '^until match ready' | cut -d: -f1)
for _ in $(seq 1 1200); do
    [ "$(grep -c '' "$work/first.out")" -ge "$ready_line" ] && break
    kill -0 "$first" 2>/dev/null || break
    sleep 0.1
done
grep -q 'the account server holds the profile' "$work/first.log" ||
    { echo "the account server never acknowledged the profile"; errors_in first 20; exit 1; }
sleep 2
kill -9 "$server_pid"
status=0
wait "$first" || { status=1; errors_in first; }

# Started again on the same accounts.
start_server "$server"
start_player "$drive" second 2 "$here/server_killed/second_device.txt"
wait "$second" || { status=1; errors_in second 5; }
exit $status
