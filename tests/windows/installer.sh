#!/usr/bin/env bash
# The installer as a player runs it, silently (/S): the game goes to the user's
# %LOCALAPPDATA%\Programs\Collection Bay with a Start-menu entry and an uninstaller
# registered for the user alone; the installed game starts and Escape ends it; the
# uninstaller, silent too, takes all of it away again.
# Usage: installer.sh BUILD_DIR
source "$(dirname "$0")/lib/wine.bash"
build_dir="$1"
use_windows "$build_dir"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\CollectionBay'

# The user's folders as Wine keeps them in the prefix.
user_dir="$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Local | grep -v /Public/ | head -n 1)"
user_dir="${user_dir%/AppData/Local}"
installed="$user_dir/AppData/Local/Programs/Collection Bay"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Collection Bay.lnk"
# Sets value to the uninstall entry's value NAME, or to nothing where reg says the entry or
# the value is not there. Any other answer (Wine not starting, a prefix gone) fails the
# test: the checks that the uninstaller took the entry away must not pass on an error.
registered() {
  local output status=0
  output="$(wine reg query "$key" /v "$1" 2>&1 | tr -d '\r')" || status=$?
  value=""
  if [ "$status" -eq 0 ]; then
    value="$(awk -v name="$1" '$1 == name {$1 = $2 = ""; sub(/^ +/, ""); print}' <<<"$output")"
    [ -n "$value" ] || fail "wine reg query $1 answered without the value: $output"
  elif ! grep -Eq '^reg: Unable to find the specified registry (key|value)$' <<<"$output"; then
    fail "wine reg query $1 failed (status $status): $output"
  fi
}

[ ! -e "$installed" ] || fail "the fresh prefix already holds $installed"
wine "$installer" /S >"$work_dir/install.log" 2>&1 || fail "the installer failed: $(tail -n 5 "$work_dir/install.log")"
for file in collection-bay.exe uninstall.exe LICENSE.txt data/Montserrat-Bold.ttf data/Montserrat-OFL.txt \
            data/LICENSES.md data/vorlanthmusic.mp3; do
  [ -f "$installed/$file" ] || fail "the install lacks $file"
done
[ -f "$shortcut" ] || fail "no Start-menu entry at $shortcut"
registered DisplayName
[ "$value" = "Collection Bay" ] || fail "no uninstall entry under $key"
registered DisplayVersion
version="$value"
registered UninstallString
uninstall_string="$value"
[[ "$uninstall_string" == *'\Programs\Collection Bay\uninstall.exe"' ]] \
  || fail "the uninstall entry names \"$uninstall_string\""
echo "installed: Collection Bay $version, uninstaller $uninstall_string"

start_game wine "$installed/collection-bay.exe"
press Escape
wait_for_exit 30
[ "$exit_status" = 0 ] || fail "the installed game ended with status $exit_status"

# The uninstaller runs on from a copy of itself, so its end is seen in what it removes.
wine "$installed/uninstall.exe" /S >"$work_dir/uninstall.log" 2>&1 || fail "the uninstaller failed"
for _ in $(seq 120); do
  registered DisplayName
  [ ! -e "$installed" ] && [ ! -e "$shortcut" ] && [ -z "$value" ] && break
  sleep 0.5
done
[ ! -e "$installed" ] || fail "the uninstaller left $(cd "$installed" && find . | head -n 5)"
[ ! -e "$shortcut" ] || fail "the uninstaller left the Start-menu entry"
registered DisplayName
[ -z "$value" ] || fail "the uninstaller left the uninstall entry"
echo "windows installer: ok"
