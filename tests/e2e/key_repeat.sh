#!/usr/bin/env bash
# Holding '9' down moves on at the press and again at every automatic repeat. The server
# repeats slowly here (after 0.3 s, then once a second) so the screen settles between moves.
source "$(dirname "$0")/lib/window.bash"

install_game "$1"
start_display r -ardelay 300 -arinterval 1000
start_game

# What the journey line shows after exactly one move, for comparison.
press 9
step "one press of '9'" start one --must journey,name,bay --may scores
press Escape
wait_for_exit 10
start_game

# From the start a single move shows star system 1: any other journey line took more moves.
xdotool keydown 9
screen wait-unlike "holding '9'" "$(capture_path held)" journey "$(capture_path start)" "$(capture_path one)" \
  --timeout 20 >/dev/null
xdotool keyup 9
echo "key_repeat: ok"
