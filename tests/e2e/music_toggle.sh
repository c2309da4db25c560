#!/usr/bin/env bash
# The music plays from the start, 'm' silences it and 'm' again brings it back; 'M' (with
# Shift) does the same. Heard through SDL's disk audio driver, which records what would play.
source "$(dirname "$0")/lib/window.bash"

install_game "$1"
use_shared_display
sound="$work_dir/sound.raw"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound" start_game

hear music "$sound" --timeout 20
press m
hear silence "$sound" --timeout 15
press m
hear music "$sound" --timeout 15
press M
hear silence "$sound" --timeout 15
press M
hear music "$sound" --timeout 15

# The music switch draws nothing: the screen is still the first one.
shot after
same_except "the screen after switching the music" start after
echo "music_toggle: ok"
