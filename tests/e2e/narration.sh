#!/usr/bin/env bash
# Narration on the Linux desktop, heard by a real speech-dispatcher of the test's own
# (lib/speech.bash):
# - 'v' says "Narration on", 'v' again "Narration off", each text cutting off the one
#   before (also while a voice that takes its time is still speaking it), and the frame
#   does not change; a move is told while narration is on, and not once it is off;
# - where the accessibility bus reports a screen reader, narration starts on: the
#   journey's start is told, and the first 'v' says "Narration off";
# - a server that accepts and never answers, one that dies (and comes back), and a
#   desktop with no libspeechd at all: the game plays on as before, saying so in its log.
source "$(dirname "$0")/lib/window.bash"
source "$(dirname "$0")/lib/speech.bash"
source "$(dirname "$0")/../lib/cannot_run.bash"

install_game "$1"
use_shared_display
advance=(--must journey,name,bay --may scores,notice)
bus_pid=""
hung_pid=""

# The game with no session bus unless the test gives it one: the machine's own must not
# decide whether narration starts on.
start_narrated_game() {
  start_game env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR \
    ${bus_address:+DBUS_SESSION_BUS_ADDRESS=$bus_address} "$game"
}

# log_lines PATTERN: how many lines of the game's log hold it.
log_lines() { grep -c -F -- "$1" "$work_dir/game.log" || true; }

speech_cleanup() {
  stop_speech_server
  [ -n "$hung_pid" ] && kill "$hung_pid" 2>/dev/null
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
  cleanup
}
trap speech_cleanup EXIT

# A session bus of the test's own; asking it for org.a11y.Bus starts at-spi's real bus
# launcher, whose status object holds ScreenReaderEnabled, as on a desktop.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work_dir/bus" >"$work_dir/bus.log" 2>&1 &
bus_pid=$!
for _ in $(seq 100); do [ -s "$work_dir/bus" ] && break; sleep 0.1; done
bus_address="$(head -n 1 "$work_dir/bus")"
[ -n "$bus_address" ] || fail "no session bus could be started: $(cat "$work_dir/bus.log")"
screen_reader() {
  DBUS_SESSION_BUS_ADDRESS="$bus_address" gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled "<$1>" >/dev/null \
    || fail "the accessibility bus did not take ScreenReaderEnabled=$1"
}

# The switch, with the accessibility bus running and no screen reader.
start_speech_server
screen_reader false
start_narrated_game
press v
heard "Narration on"
press v
heard "Narration on" "Narration off"
press V
heard "Narration on" "Narration off" "Narration on"
shot switched
same_except "the screen after switching narration" start switched
press 1
heard "Narration on" "Narration off" "Narration on" "*Game Turn 1 of 8*"
press v
press 9
step "'9' with narration off" switched s2 --must journey,name,bay --may scores,notice,slot1
sleep 0.5   # time for a text that should not have been said to reach the server
heard "Narration on" "Narration off" "Narration on" "*Game Turn 1 of 8*" "Narration off"
each_text_cut_off_the_last
[ "$(log_lines "[warning]")" = 0 ] \
  || fail "narration logged a warning: $(grep -m 2 -F '[warning]' "$work_dir/game.log")"
quit_game 20 "narration switched"

# A screen reader runs: narration is on from the start.
stop_speech_server
start_speech_server
screen_reader true
start_narrated_game
press v
heard "Start journey*" "Narration off"
quit_game 20 "with a screen reader"
bus_address=""
stop_speech_server

# A voice that is still speaking is cut off by the next text.
start_speech_server slow
start_narrated_game
press v
speech_event "701 BEGIN"
press v
heard "Narration on" "Narration off"
cut_off_while_spoken "Narration on" "Narration off"
quit_game 20 "a slow voice"
stop_speech_server

# The server dies: the game plays on, and narration is heard again once a server is back.
start_speech_server
start_narrated_game
press v
heard "Narration on"
[ "$(log_lines "cannot tell whether a screen reader runs: no session bus")" = 1 ] \
  || fail "no session bus was not said once: $(head -n 5 "$work_dir/game.log")"
stop_speech_server --kill
press v
press 1
step "'1' after the speech server died" start d1 --must journey,name,bay --may scores
press v
press 1
step "'1' with no speech server" d1 d2 "${advance[@]}" --must slot1
start_speech_server
press v
heard "Narration off"
[ "$(log_lines "[warning] ofSpeech:")" -ge 1 ] || fail "the lost server was not said in the log"
quit_game 20 "the server died"
stop_speech_server

# A server that takes the connection and never answers: every call to it would wait for
# ever, and the game must not.
"$python" - "$speech_dir/hung" "$speech_dir/accepted" <<'EOF' &
import socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen()
held = []
while True:
    connection, _ = server.accept()
    held.append(connection)
    with open(sys.argv[2], "a") as accepted:
        accepted.write("accepted\n")
EOF
hung_pid=$!
for _ in $(seq 50); do [ -S "$speech_dir/hung" ] && break; sleep 0.1; done
SPEECHD_ADDRESS="unix_socket:$speech_dir/hung" start_narrated_game
press v
for _ in $(seq 100); do [ -s "$speech_dir/accepted" ] && break; sleep 0.1; done
[ -s "$speech_dir/accepted" ] || fail "the game never reached the hung server"
press 1
step "'1' while the speech server hangs" start h1 --must journey,name,bay --may scores
press v
press v
press 1
step "'1' after more texts for the hung server" h1 h2 "${advance[@]}" --must slot1
quit_game 20 "the server hangs"

# No libspeechd: the library's file is hidden from the game alone, in a mount namespace.
library="$(readlink -f "$(/sbin/ldconfig -p | awk '/libspeechd\.so\.2 .*x86-64/ { print $NF; exit }')")"
[ -f "$library" ] || fail "libspeechd.so.2 is not installed"
hide_library=(unshare --mount sh -c 'mount --bind /dev/null "$0" && exec "$@"' "$library")
"${hide_library[@]}" true 2>/dev/null || hide_library=(unshare --map-root-user --mount
  sh -c 'mount --bind /dev/null "$0" && exec "$@"' "$library")
"${hide_library[@]}" true 2>/dev/null || cannot_run "a mount namespace cannot be made here to hide libspeechd"
start_game "${hide_library[@]}" env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR "$game"
press v
press v
press 1
step "'1' with no libspeechd" start n1 --must journey,name,bay --may scores
[ "$(log_lines "[warning] ofSpeech: no speech-dispatcher library")" = 1 ] \
  || fail "a missing libspeechd was not said once: $(grep -F ofSpeech "$work_dir/game.log")"
quit_game 20 "no libspeechd"
echo "narration: ok"
