#!/usr/bin/env bash
# A game left waiting still answers at once and still shows what changes: a key after a
# long wait shows straight away, a score picture replaced on disk while the game waits
# shows within half a second, and a window hidden and shown again is drawn again.
source "$(dirname "$0")/lib/window.bash"

# A settled capture takes longer than the times checked here, so these take one capture
# at a known moment and judge what the screen showed then. A loop that only looked now
# and then could pass one such check by luck, so each is made three times. Starting
# xdotool and xwd costs a tenth of a second or more on a busy machine, so the key checks
# catch a loop that sleeps through input, not one that answers a little late.
capture_at() { sleep "$2"; xwd -root -silent >"$(capture_path "$1")"; }

changed_by() {
  local changed
  changed="$(screen regions-changed "$(capture_path "$2")" "$(capture_path "$3")")" || exit 1
  [ "$changed" != none ] || fail "$1: nothing had changed yet"
}

install_game "$1" --writable
start_display -r   # no key repeats: a late release under load must not press a key twice
start_game

# Every advance names a new star system and brings a new alien (never the one before, under
# the tests' seed); the rivals' scores may drift.
advance=(--must journey,name,bay --may scores,notice)

# The loop sleeps while nothing happens: a key must wake it, not wait for it to wake up.
sleep 3
press 1
capture_at s1-early 0.15
changed_by "'1' after 3 s of waiting, 0.15 s later" start s1-early
step "'1' after 3 s of waiting" start s1 --must journey,name,bay --may scores
sleep 1.3
press 2
capture_at s2-early 0.15
changed_by "'2' after a wait, 0.15 s later" s1 s2-early
step "'2' after a wait" s1 s2 "${advance[@]}" --must slot2 --may slot1
sleep 2.1
press 9
capture_at s3-early 0.15
changed_by "'9' after a wait, 0.15 s later" s2 s3-early
step "'9' after a wait" s2 s3 "${advance[@]}"

# The installed data folder is this test's own copy: the game reads the score pictures
# from it in every frame. The fifth picture lies under the turn button, so its bytes make
# a visible change to any of the first four.
replace_picture() {
  local from="$1" to="$2" before="$3" after="$4"
  sleep 1
  cp "$data_dir/$from" "$data_dir/$to.new"
  mv "$data_dir/$to.new" "$data_dir/$to"
  capture_at "$after" 0.5
  changed_by "$to replaced while waiting, 0.5 s later" "$before" "$after"
  same_except "$to replaced" "$before" "$after" scores
}
replace_picture score1.jpg score3.jpg s3 r1
replace_picture score5.jpg score2.jpg r1 r2
replace_picture score1.jpg score4.jpg r2 r3
stays_still "the replaced pictures" r3 1

# Hidden, the window's pixels are gone from the screen; shown again, it must draw them
# again although nothing in the game changed.
xdotool windowunmap --sync "$window_id"
step "the window hidden" r3 hidden --must journey,name,help,notice,bay,scores,turn,slot1,slot2,slot3,slot4
xdotool windowmap --sync "$window_id"
shot shown
same_except "the window shown again" r3 shown

xdotool windowfocus --sync "$window_id"
quit_game 10
echo "waiting: ok"
