#!/usr/bin/env bash
# A journey played with the mouse: a click inside a slot stores there, a click on a slot's
# border does nothing, a click on the turn button moves on, and on the end screen a click
# in the New Game area near the middle starts a new journey.
source "$(dirname "$0")/lib/window.bash"

install_game "$1"
use_shared_display
start_game

turn_button=(1680 378)
inside_slot1=(240 850)
inside_slot2=(720 850)
border_slot2_slot3=(960 850)     # the edge two slot squares share belongs to neither
top_edge_slot2=(720 618)         # the squares' top row; the turn button ends just above it
new_game_area=(1090 575)         # over where "New Game" would be set at the window's middle

# Every advance brings a new alien (never the one before, under the tests' seed).
advance=(--must journey,name,bay --may scores,notice)

click "${turn_button[@]}"
step "a click on the turn button" start c1 --must journey,name,bay --may scores
click "${inside_slot1[@]}"
step "a click inside slot 1" c1 c2 "${advance[@]}" --must slot1
click "${inside_slot2[@]}"
step "a click inside slot 2" c2 c3 "${advance[@]}" --must slot2

click "${border_slot2_slot3[@]}"
click "${top_edge_slot2[@]}"
stays_still "clicks on slot borders" c3
# Presses are handled in order: once the next click has moved on, the border clicks have
# been handled too, and they must have stored nothing.
click "${turn_button[@]}"
step "a click on the turn button after the border clicks" c3 c4 "${advance[@]}"

for index in 5 6 7 8; do
  click "${turn_button[@]}"
  step "a click on the turn button" "c$((index - 1))" "c$index" "${advance[@]}"
done
click "${turn_button[@]}"
step "a click on the turn button at star system 8" c8 end --must journey,name,bay,scores,turn --may notice

# A new journey from the New Game area keeps the last star system's name in the header.
click "${new_game_area[@]}"
step "a click in the New Game area" end new --must journey,bay,scores,turn,slot1,slot2 --may notice
same_except "the new journey" start new name
echo "journey_mouse: ok"
