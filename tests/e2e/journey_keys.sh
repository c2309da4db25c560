#!/usr/bin/env bash
# A whole journey played with the keys: store into slots 1 to 4, pass with '9', discard with
# '0', replace a stored alien, reach the end screen and start a new journey. After every key
# the screen must change where the key reaches and nowhere else.
source "$(dirname "$0")/lib/window.bash"

install_game "$1"
use_shared_display
start_game

# Every advance names a new star system and brings a new alien (never the one before, under
# the tests' seed); the rivals' scores may drift.
advance=(--must journey,name,bay --may scores,notice)

press 1
step "'1' at the start, with an empty bay" start s1 --must journey,name,bay --may scores
press 1
step "'1' stores into slot 1" s1 s2 "${advance[@]}" --must slot1
press 2
step "'2' stores into slot 2" s2 s3 "${advance[@]}" --must slot2
press 3
step "'3' stores into slot 3" s3 s4 "${advance[@]}" --must slot3
press 4
step "'4' stores into slot 4" s4 s5 "${advance[@]}" --must slot4
press 9
step "'9' passes the alien by" s5 s6 "${advance[@]}"
press 0
step "'0' throws the alien away" s6 s7 "${advance[@]}"
press 2
step "'2' replaces the alien in slot 2" s7 s8 "${advance[@]}" --must slot2

# The end screen hides the bay line for the winner line, labels the players and turns the
# button into "New Game"; the slots keep what was stored.
press 9
step "'9' at star system 8 ends the journey" s8 end --must journey,name,bay,scores,turn --may notice
press 9
step "'9' on the end screen starts a new journey" end new \
  --must journey,name,bay,scores,turn,slot1,slot2,slot3,slot4 --may notice
# The new journey looks like the very first screen, but for the last star system's name.
same_except "the new journey" start new name
echo "journey_keys: ok"
