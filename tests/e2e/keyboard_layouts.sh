#!/usr/bin/env bash
# The keys a player presses on the keyboard in front of them: on a French AZERTY layout the
# digit row types '&', 'é', '"' ... and still plays as 1, 2, 3, with Shift typing the digits
# themselves; on a Russian layout the M key types 'ь' and still switches the music; on a US
# layout Shift+1 types '!' and does nothing. Keys are sent as each layout types them.
source "$(dirname "$0")/lib/window.bash"

install_game "$1"
start_display   # the layout is the whole server's: a server of this test's own
advance=(--must journey,name,bay --may scores,notice)

setxkbmap -display "$DISPLAY" fr
start_game
press ampersand
step "AZERTY's '&' at the start" start f1 --must journey,name,bay --may scores
press ampersand
step "AZERTY's '&' stores into slot 1" f1 f2 "${advance[@]}" --must slot1
press eacute
step "AZERTY's 'é' stores into slot 2" f2 f3 "${advance[@]}" --must slot2
press agrave
step "AZERTY's 'à' throws the alien away" f3 f4 "${advance[@]}"
press 3   # xdotool types '3' with Shift, as the layout does
step "AZERTY's Shift+'\"' types 3 and stores into slot 3" f4 f5 "${advance[@]}" --must slot3
press Escape
wait_for_exit 20

setxkbmap -display "$DISPLAY" us
start_game
press exclam
press 1
step "US '1' at the start" start u1 --must journey,name,bay --may scores
# Under the tests' seed a journey one advance old looks the same in every game: had '!'
# acted as 1, this one would be two advances old.
same_except "US Shift+1 types '!', which does nothing" f1 u1
press Escape
wait_for_exit 20

setxkbmap -display "$DISPLAY" ru
sound="$work_dir/sound.raw"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound" start_game
hear music "$sound" --timeout 20
press Cyrillic_softsign
hear silence "$sound" --timeout 15
press Cyrillic_SOFTSIGN
hear music "$sound" --timeout 15
press Escape
wait_for_exit 20
echo "keyboard_layouts: ok"
