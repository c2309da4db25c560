# Shared by the narration tests: a real speech-dispatcher of the test's own, with its own
# configuration, socket and log in work_dir, speaking with espeak-ng into ALSA's null
# device (no sound card is needed, and none is heard). At log level 5 the server writes
# every command a client sends, every message it queues and what its voice did with it,
# which is what these helpers read. ALSA's null device takes a text's sound at once, so a
# text is over as soon as it is begun; the "slow" server's voice (speech-dispatcher's
# generic module running espeak-ng) takes three seconds over each text instead, as a
# voice heard aloud does, so that a text can be cut off while it is spoken.
# Source after window.bash.

speech_dir="$work_dir/speech"
speech_pid=""
speech_runs=0                      # each server started writes its log into a folder of its own

# Writes both servers' configurations and the modules' sound device once.
configure_speech_servers() {
  [ -f "$speech_dir/conf/speechd.conf" ] && return 0
  mkdir -p "$speech_dir/conf/modules" "$speech_dir/conf-slow/modules" "$speech_dir/home"
  printf '%s\n' 'LogLevel 5' 'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"' \
    'DefaultModule espeak-ng' 'AudioOutputMethod "alsa"' >"$speech_dir/conf/speechd.conf"
  cp /etc/speech-dispatcher/modules/espeak-ng.conf "$speech_dir/conf/modules/"
  printf '%s\n' 'LogLevel 5' 'AddModule "slow" "sd_generic" "slow.conf"' \
    'DefaultModule slow' 'AudioOutputMethod "alsa"' >"$speech_dir/conf-slow/speechd.conf"
  printf '%s\n' "GenericExecuteSynth \"espeak-ng -w /dev/null \\'\$DATA\\' && sleep 3\"" \
    'AddVoice "en" "MALE1" "en"' >"$speech_dir/conf-slow/modules/slow.conf"
  printf 'pcm.!default { type null }\n' >"$speech_dir/home/.asoundrc"
}

# Starts the server (the slow one with "slow") on the test's socket, which games reach
# through SPEECHD_ADDRESS, and waits for it to listen.
start_speech_server() {
  local conf="$speech_dir/conf"
  configure_speech_servers
  [ "${1:-}" = slow ] && conf="$speech_dir/conf-slow"
  rm -f "$speech_dir/sock"
  speech_runs=$((speech_runs + 1))
  mkdir -p "$speech_dir/log/$speech_runs"
  HOME="$speech_dir/home" speech-dispatcher --run-single --config-dir "$conf" \
    --communication-method unix_socket --socket-path "$speech_dir/sock" --timeout 0 \
    --pid-file "$speech_dir/pid" --log-level 5 --log-dir "$speech_dir/log/$speech_runs" \
    </dev/null >>"$speech_dir/server.out" 2>&1 &
  speech_pid=$!
  export SPEECHD_ADDRESS="unix_socket:$speech_dir/sock"
  for _ in $(seq 100); do
    [ -S "$speech_dir/sock" ] && return 0
    kill -0 "$speech_pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "speech-dispatcher did not start: $(tail -n 5 "$speech_dir/server.out")"
}

# Ends the server this test started, by its pid; "--kill" ends it as a crash would.
stop_speech_server() {
  [ -n "$speech_pid" ] || return 0
  kill ${1:+-KILL} "$speech_pid" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$speech_pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$speech_pid" 2>/dev/null || true
  { wait "$speech_pid"; } 2>/dev/null || true
  speech_pid=""
}

# The log of the server started last.
speech_log() { printf '%s/log/%s/speech-dispatcher.log' "$speech_dir" "$speech_runs"; }

# The texts the server started last has queued, one a line, in order.
queued_texts() {
  [ -f "$(speech_log)" ] || return 0
  grep -a -o 'Queueing message |.*| with priority' "$(speech_log)" \
    | sed 's/^Queueing message |//; s/| with priority$//'
}

# heard PATTERN...: waits up to 10 s until the texts the server started last has queued
# are as many as the patterns (bash's, as in [[ == ]]), and each matches its own, in order.
heard() {
  local texts
  for _ in $(seq 100); do
    mapfile -t texts < <(queued_texts)
    texts_match "$@" && return 0
    sleep 0.1
  done
  fail "the speech server queued [$(queued_texts | paste -sd '|')], not [$(printf '%s|' "$@")]"
}

texts_match() {
  [ "${#texts[@]}" = "$#" ] || return 1
  local i=0 pattern
  for pattern in "$@"; do
    # shellcheck disable=SC2053 # the pattern is meant to match as a pattern
    [[ "${texts[$i]}" == $pattern ]] || return 1
    i=$((i + 1))
  done
}

# speech_event TEXT: waits up to 10 s for the server started last to log it.
speech_event() {
  for _ in $(seq 100); do
    grep -a -q -F -- "$1" "$(speech_log)" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "the speech server never logged '$1'"
}

# Every text this game said was preceded by a cancel of what it was still saying: each
# queued message has a CANCEL SELF from the game since the message before it.
each_text_cut_off_the_last() {
  awk '/:DATA:\|CANCEL SELF/ { cancelled = 1 }
       /Queueing message \|/ { if (!cancelled) { print; bad = 1 } cancelled = 0 }
       END { exit bad }' "$(speech_log)" >"$speech_dir/uncut" \
    || fail "a text did not cut off the one before it: $(head -n 1 "$speech_dir/uncut")"
}

# cut_off_while_spoken FIRST SECOND: the voice began FIRST and was stopped before its
# end, and only then was SECOND queued.
cut_off_while_spoken() {
  awk -v first="Queueing message |$1|" -v second="Queueing message |$2|" '
    state == 0 && index($0, first) { state = 1; next }
    state == 1 && /Event from output module.*[|]701 BEGIN/ { state = 2; next }
    state == 2 && /Event from output module.*[|]702 END/ { exit }
    state == 2 && /Event from output module.*[|]703 STOP/ { state = 3; next }
    state == 3 && index($0, second) { state = 4; exit }
    END { exit state != 4 }' "$(speech_log)" \
    || fail "'$1' was not cut off by '$2' while it was being spoken"
}
