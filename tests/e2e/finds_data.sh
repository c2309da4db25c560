#!/usr/bin/env bash
# Started by name through PATH from a working directory far from its install, the game still
# finds its data beside the real executable: every picture and the text show, nothing fails
# to load.
source "$(dirname "$0")/lib/window.bash"

install_game "$1"
use_shared_display
PATH="$(dirname "$game"):$PATH" start_game collection-bay

missed="$(grep -i -m 3 "couldn't load\|not allocated" "$work_dir/game.log" || true)"
[ -z "$missed" ] || fail "the game missed some of its data: $missed"
# Without their pictures the slots and the turn button would show the bare background.
for region in slot1 slot2 slot3 slot4 turn; do
  bare="$(screen background-share "$(capture_path start)" "$region")"
  [ "$bare" -lt 5 ] || fail "$region shows $bare% bare background: its picture is missing"
done
# Without the font no text would be drawn over the background at the top.
bare="$(screen background-share "$(capture_path start)" journey)"
[ "$bare" -lt 99 ] || fail "no text in the journey line"
echo "finds_data: ok"
