#!/usr/bin/env bash
# The Windows game's narration under Wine, whose SAPI may have no voice to speak with:
# 'v' and 'V' switch narration without crashing the game or holding it up, every move
# after them is drawn as before, whatever SAPI said is logged as a warning and never as
# an error, and Escape still ends the game with exit status 0.
# Usage: narration.sh BUILD_DIR
source "$(dirname "$0")/lib/wine.bash"
use_windows "$1"

start_game wine "$game_folder/collection-bay.exe"
advance=(--must journey,name,bay --may scores,notice)
press v
press 1
step "'1' after 'v' switched narration on" start w1 "${advance[@]}"
press v
press V
press 1
step "'1' after narration was switched off and on again" w1 w2 "${advance[@]}" --must slot1
press v
press 9
step "'9' after narration was switched off" w2 w3 "${advance[@]}"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
quit_game 30
! grep -q "error\]" "$work_dir/game.log" || fail "the game logged an error: $(grep -m 3 'error\]' "$work_dir/game.log")"
grep -F "ofSpeech" "$work_dir/game.log" | tr -d '\r' || true
echo "narration: ok"
