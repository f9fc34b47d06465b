#!/usr/bin/env bash
# An account's progress follows it to a second, empty data folder through a real frontveil-server.
#   account_across_devices.sh SERVER DRIVE
set -euo pipefail
server="$1"
drive="$2"
source "$(dirname "$0")/../with_server.sh"
work_folder
start_server "$server"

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
