#!/usr/bin/env bash
# On a 1920x1080 screen: with no window manager the window is the frame at its own size,
# placed at once. Under openbox with a 40 px panel, the framed window lies inside the work
# area and shows the frame scaled down; F11 and Alt+Enter show it full screen pixel for
# pixel as designed, and switch back to the window at the size and place it had.
source "$(dirname "$0")/lib/window.bash"
source "$(dirname "$0")/lib/fit.bash"

install_game "$1"
start_display

# No window manager: nothing frames the window, so it is neither scaled nor kept waiting.
start_game
reference="$(capture_path start)"
read_geometry
[ "${width}x${height}+$x+$y" = "1920x1080+0+0" ] || fail "the window is ${width}x${height} at ($x, $y)"
! grep -q "usable display" "$work_dir/game.log" || fail "the window was fitted: $(cat "$work_dir/game.log")"
press Escape
wait_for_exit 10

# A panel of 40 px at the bottom, as openbox margins: the work area is 1920x1040.
cat >"$work_dir/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>40</bottom><left>0</left><right>0</right></margins>
</openbox_config>
XML
start_openbox "$work_dir/rc.xml"
# Openbox names itself before it publishes the work area: the game must find the panel.
for _ in $(seq 50); do
  xprop -root _NET_WORKAREA | grep -q "= 0, 0, 1920, 1040" && break
  sleep 0.1
done
xprop -root _NET_WORKAREA | grep -q "= 0, 0, 1920, 1040" || fail "openbox keeps no panel: $(xprop -root _NET_WORKAREA)"
launch_game
settle_geometry
framed_window_within 0 0 1920 1040
[ "$width" -lt 1920 ] || fail "the window was not scaled down"
frame_matches "$reference" "$work_dir/window-start.ppm"
xdotool windowfocus --sync "$window_id"
windowed="$geometry"

# Both keys, there and back: full screen is the designed frame itself, pixel for pixel.
for keys in F11 alt+Return; do
  press "$keys"
  screen wait-same "full screen by $keys" "$reference" "$(capture_path "full-$keys")" --timeout 10 >/dev/null
  press "$keys"
  settle_geometry "$windowed"
  echo "$keys: full screen and back to $geometry"
done
quit_game 10
echo "desktop_fit: ok"
