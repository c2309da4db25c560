# Shared by the narration tests: a real speech-dispatcher of the test's own, with its own
# configuration, socket and log in work_dir, speaking with espeak-ng into ALSA's null
# device (no sound card is needed, and none is heard). At log level 5 the server writes
# every command a client sends and every message it queues, which is what these helpers
# read. Source after window.bash.

speech_dir="$work_dir/speech"
speech_pid=""
speech_runs=0                      # each server started writes its log into a folder of its own

# Writes the server's configuration and the module's sound device once.
configure_speech_server() {
  [ -f "$speech_dir/conf/speechd.conf" ] && return 0
  mkdir -p "$speech_dir/conf/modules" "$speech_dir/home"
  cat >"$speech_dir/conf/speechd.conf" <<EOF
LogLevel 5
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
AudioOutputMethod "alsa"
EOF
  cp /etc/speech-dispatcher/modules/espeak-ng.conf "$speech_dir/conf/modules/"
  printf 'pcm.!default { type null }\n' >"$speech_dir/home/.asoundrc"
}

# Starts the server on the test's socket, which games reach through SPEECHD_ADDRESS, and
# waits for it to listen.
start_speech_server() {
  configure_speech_server
  rm -f "$speech_dir/sock"
  speech_runs=$((speech_runs + 1))
  mkdir -p "$speech_dir/log/$speech_runs"
  HOME="$speech_dir/home" speech-dispatcher --run-single --config-dir "$speech_dir/conf" \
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

# The logs of the servers started so far, the first first.
speech_logs() {
  local run
  for run in $(seq "$speech_runs"); do
    [ -f "$speech_dir/log/$run/speech-dispatcher.log" ] && echo "$speech_dir/log/$run/speech-dispatcher.log"
  done
  return 0
}

# The texts the servers have queued, one a line, in order.
queued_texts() {
  local logs
  mapfile -t logs < <(speech_logs)
  [ "${#logs[@]}" -gt 0 ] || return 0
  cat "${logs[@]}" | grep -a -o 'Queueing message |.*| with priority' | sed 's/^Queueing message |//; s/| with priority$//'
}

# heard TEXT...: waits up to 10 s until the texts queued so far are exactly these, in order.
heard() {
  local wanted
  wanted="$(printf '%s\n' "$@")"
  for _ in $(seq 100); do
    [ "$(queued_texts)" = "$wanted" ] && return 0
    sleep 0.1
  done
  fail "the speech server queued [$(queued_texts | paste -sd '|')], not [$(printf '%s' "$wanted" | paste -sd '|')]"
}

# Every text this game said was preceded by a cancel of what it was still saying: each
# queued message has a CANCEL SELF from the game since the message before it.
each_text_cut_off_the_last() {
  awk '/:DATA:\|CANCEL SELF/ { cancelled = 1 }
       /Queueing message \|/ { if (!cancelled) { print; bad = 1 } cancelled = 0 }
       END { exit bad }' $(speech_logs) >"$speech_dir/uncut" \
    || fail "a text did not cut off the one before it: $(head -n 1 "$speech_dir/uncut")"
}
