#!/usr/bin/env bash
# The window is the game's own to the desktop: its human title (the start-up already
# finds it by that name), the X11 class the desktop entry's StartupWMClass names, and
# the icon picture from the data folder.
source "$(dirname "$0")/lib/window.bash"

install_game "$1"
use_shared_display
start_game

wm_class="$(xprop -id "$window_id" WM_CLASS)"
entry_class="$(sed -n 's/^StartupWMClass=//p' "$(dirname "$game")/../share/applications/collection-bay.desktop")"
[ -n "$entry_class" ] || fail "the installed desktop entry names no StartupWMClass"
[[ "$wm_class" == *"\"$entry_class\"" ]] || fail "WM_CLASS is $wm_class, the desktop entry says $entry_class"

# The icon comes right after the first frame, so it is looked for a little while.
# Through a file: head would cut xprop's long answer short, and pipefail would count that.
for _ in $(seq 50); do
  xprop -id "$window_id" _NET_WM_ICON >"$work_dir/icon.txt"
  icon="$(head -c 300 "$work_dir/icon.txt")"
  [[ "$icon" == *"Icon (128 x 128)"* ]] && break
  sleep 0.1
done
[[ "$icon" == *"Icon (128 x 128)"* ]] || fail "the window has no 128x128 icon: ${icon:0:80}"
echo "window_identity: ok"
