# Shell helpers for the tests that play against their own frontveil-server on loopback. Source it
# from a bash script that runs with `set -euo pipefail`:
#
#   work_folder                      makes the folder $work; on exit every process in $pids is
#                                    killed and $work removed (KEEP=1 keeps it and says where)
#   start_server SERVER [NAME]       starts SERVER on the data folder $work/NAME (default "server"),
#                                    appending to $work/NAME.log, and sets server_pid and address
#                                    once it listens; started again on the same folder, it waits
#                                    for the new run's line
#   start_player DRIVE NAME SEED SCRIPT [OPTIONS...]
#                                    runs the driver against $address in the data folder $work/NAME:
#                                    its replies go to $work/NAME.out, its log to $work/NAME.log,
#                                    and its pid into the variable NAME
#   address_in LOG WORD [SKIP]       waits up to 10 s for a line "WORD on ADDRESS:PORT" in LOG after
#                                    the first SKIP of them, and prints the address (empty if none)
#   room_made [SECONDS]              waits (90 s unless said) for the first room made on the server
#                                    in $work/server.log and prints its name (empty if none)
#   await_line FILE PATTERN PID SECONDS
#                                    waits for a line matching PATTERN in FILE while PID runs; fails
#                                    when none came
#   errors_in NAME [COUNT]           the last COUNT (10) lines of $work/NAME.out that are not "ok"
#                                    replies, then the last of its log: why a player stopped

pids=()
work=""

stop_started() {
    local pid
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    if [ -n "${KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}

work_folder() {
    work=$(mktemp -d)
    trap stop_started EXIT
}

address_in() {
    local log="$1" word="$2" skip="${3:-0}" address=""
    for _ in $(seq 1 100); do
        address=$(sed -n "s/^$word on \([0-9.]*:[0-9]*\)\$/\1/p" "$log" 2>/dev/null | sed -n "$((skip + 1))p")
        [ -n "$address" ] && break
        sleep 0.1
    done
    echo "$address"
}

start_server() {
    local name="${2:-server}" before
    before=$(grep -c '^listening on' "$work/$name.log" 2>/dev/null || true)
    mkdir -p "$work/$name"
    "$1" --port 0 --data-dir "$work/$name" >>"$work/$name.log" 2>&1 &
    server_pid=$!
    pids+=("$server_pid")
    address=$(address_in "$work/$name.log" listening "${before:-0}")
    [ -n "$address" ] || {
        echo "the server did not start"
        cat "$work/$name.log"
        exit 1
    }
}

start_player() {
    local drive="$1" name="$2" seed="$3" script="$4"
    shift 4
    mkdir -p "$work/$(dirname "$name")"
    "$drive" --server "$address" --data-dir "$work/$name" --seed "$seed" "$@" "$script" \
        >"$work/$name.out" 2>"$work/$name.log" &
    pids+=($!)
    printf -v "${name##*/}" %s "$!"
}

room_made() {
    local room=""
    for _ in $(seq 1 $((${1:-90} * 10))); do
        room=$(sed -n 's/.*room "\(.*\)" made.*/\1/p' "$work/server.log" | head -1)
        [ -n "$room" ] && break
        sleep 0.1
    done
    echo "$room"
}

await_line() {
    local file="$1" pattern="$2" pid="$3"
    for _ in $(seq 1 $(($4 * 10))); do
        grep -q "$pattern" "$file" 2>/dev/null && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    grep -q "$pattern" "$file" 2>/dev/null
}

errors_in() {
    local count="${2:-10}"
    echo "$1:"
    grep -v '^ok' "$work/$1.out" | tail -n "$count" || true
    tail -n "$count" "$work/$1.log" 2>/dev/null || true
}
