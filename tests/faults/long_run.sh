#!/usr/bin/env bash
# Thirty simulated minutes of the range, match rounds and menu visits: objects, running routines
# and memory must settle, not grow with each visit.
#   long_run.sh FRONTVEIL_DRIVE [VISITS [objects]]
# With "objects" only objects and routines are held: under the sanitizers the process's memory is
# mostly the sanitizer's own quarantine of freed blocks, which fills up over the run.
set -euo pipefail
drive="$1" visits="${2:-15}" held="${3:-all}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
{
    # The sidearm starts past the levels that the free-upgrade offer covers and the game counts as
    # rated, so neither offer nor prompt stands between the menu and the next match.
    printf '%s\n' "until shown AcceptPrivacy" "tap AcceptPrivacy" "until shown OnClickLoginAsGuestButton" \
        "tap OnClickLoginAsGuestButton" "until scene Menu 20" "until shown CancelPlay" "tap CancelPlay" \
        "set save Tutor 1" "until shown Turkey" "tap 0" \
        "set save SilahSeviye5 15" "set save RatePopUp 1"
    for visit in $(seq "$visits"); do
        # A minute on the range with the trigger held, back to the menu, then a quick match against
        # the bots, played until a shortened round ends, and left from its results.
        printf '%s\n' "load scene Range" "until scene Range" "touch 1 down 900 300" "wait 30" "touch 1 up 900 300" \
            "key r" "wait 30" "load scene Menu" "until scene Menu" "wait 3" \
            "tap GameSelectEkraniAc" "until shown QuickJoinTDM" "tap QuickJoinTDM" "until shown AmmoText 60" \
            "autoplay 20" "set match remaining 10" "autoplay 10" "until match roundsEnded == 1 30" \
            "until shown LeaveResults 15" "tap LeaveResults" \
            "until scene Menu 60" "wait 3" "get engine objects" "get engine routines" "get engine memory"
    done
} >"$work/script"
"$drive" --data-dir "$work/data" --seed 3 "$work/script" >"$work/out" 2>"$work/log" || {
    echo "long_run: the run stopped: $(grep '^error' "$work/out" | head -n 1)" >&2
    tail -n 20 "$work/log" >&2
    exit 1
}
# The three figures after each visit, one visit a line.
grep '^ok [0-9]' "$work/out" | tail -n $((visits * 3)) | paste - - - | sed 's/ok //g' >"$work/figures"
read -r objects0 routines0 memory0 < <(sed -n '5p' "$work/figures")
read -r objects1 routines1 memory1 < <(tail -n 1 "$work/figures")
echo "long_run: after visit 5: $objects0 objects, $routines0 routines, $memory0 MiB;" \
    "after visit $visits: $objects1 objects, $routines1 routines, $memory1 MiB"
((objects1 <= objects0)) || { echo "long_run: objects grew" >&2; exit 1; }
((routines1 <= routines0)) || { echo "long_run: routines grew" >&2; exit 1; }
[[ "$held" == objects ]] || ((memory1 <= memory0 + 16)) || {
    echo "long_run: memory grew by more than 16 MiB" >&2
    exit 1
}
