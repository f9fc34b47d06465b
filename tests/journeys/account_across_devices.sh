#!/usr/bin/env bash
# An account's progress follows it to a second, empty data folder through a real frontveil-server.
#   account_across_devices.sh SERVER DRIVE
set -euo pipefail
server_program="$1"
drive="$2"
work=$(mktemp -d)
server_pid=""
cleanup() {
    [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

"$server_program" --port 0 --data-dir "$work/server" >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 1 100); do
    address=$(grep -o 'listening on [0-9.]*:[0-9]*' "$work/server.log" | head -1 | cut -d' ' -f3 || true)
    [[ -n "$address" ]] && break
    sleep 0.1
done
[[ -n "$address" ]] || { echo "the server did not start"; cat "$work/server.log"; exit 1; }

cat >"$work/first.txt" <<'SCRIPT'
until scene Startup
tap AcceptPrivacy
until shown OnClickGoToSignUpPanelButtonOnRilvexLogin
tap OnClickGoToSignUpPanelButtonOnRilvexLogin
wait 0.5
tap SignUpUserName
type "deniz yilmaz"
tap SignUpPassword
type kalem1234
tap SignUpRePassword
type kalem1234
tap OnClickSignUpButtonOnRilvexLogin
until scene Menu 30
set save TotalCoin 4321
wait 2
SCRIPT
cat >"$work/second.txt" <<'SCRIPT'
until scene Startup
tap AcceptPrivacy
until shown OnClickSignInButtonOnRilvexLogin
tap SignInUserName
type "deniz yilmaz"
tap SignInPassword
type kalem1234
tap OnClickSignInButtonOnRilvexLogin
until scene Menu 30
expect save TotalCoin == 4321
SCRIPT
"$drive" --server "$address" --data-dir "$work/first" "$work/first.txt"
"$drive" --server "$address" --data-dir "$work/second" "$work/second.txt"
