#!/usr/bin/env bash
# Closing the window as a window manager does (WM_DELETE_WINDOW, what the close
# button sends) ends the game with status 0.
source "$(dirname "$0")/lib/window.bash"

install_game "$1"
use_shared_display
start_game

"$python" - "$window_id" <<'PY' || fail "could not send the close request"
import sys
from Xlib import X, display, protocol

screen = display.Display()
window = screen.create_resource_object("window", int(sys.argv[1]))
protocols, delete = screen.intern_atom("WM_PROTOCOLS"), screen.intern_atom("WM_DELETE_WINDOW")
event = protocol.event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
window.send_event(event, event_mask=X.NoEventMask)
screen.flush()
PY
wait_for_exit 10
[ "$exit_status" = "0" ] || fail "closing the window ended the game with status $exit_status"
echo "close_button: ok"
