#!/usr/bin/env bash
# Builds the Debian package from the given build folder and checks it as a distribution
# would: where its files go, what it depends on, a stripped program that finds its data
# from the unpacked layout, and lintian, desktop-file-validate and appstreamcli on it.
# Skips (exit 77), or fails in CI, when one of those checkers is not installed, after the
# other checks.
# Usage: check_package.sh BUILD_DIR
set -euo pipefail

repo_dir="$(cd "$(dirname "$0")/../.." && pwd)"
build_dir="$1"
work_dir="$(mktemp -d)"
trap 'rm -rf "$work_dir"' EXIT
problems=()
missing_tools=()

source "$repo_dir/tests/lib/cannot_run.bash"

fail() { echo "FAIL: $*" >&2; exit 1; }
have() { command -v "$1" >/dev/null 2>&1; }

deb="$("$repo_dir/scripts/package" "$build_dir" 2>"$work_dir/package.log" | tail -n 1)" \
  || fail "scripts/package failed: $(tail -n 20 "$work_dir/package.log")"
[ -f "$deb" ] || fail "scripts/package did not name a package file: '$deb'"
echo "package: $deb"

# Where every part must land: the program where games go, its data beside the shared
# game data, and what desktops, man and the package tools look for.
dpkg-deb --contents "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work_dir/contents"
expected=(
  /usr/games/collection-bay
  /usr/share/games/collection-bay/Montserrat-Bold.ttf
  /usr/share/games/collection-bay/vorlanthmusic.mp3
  /usr/share/games/collection-bay/alien_type_9.txt
  /usr/share/games/collection-bay/icon.png
  /usr/share/applications/collection-bay.desktop
  /usr/share/icons/hicolor/48x48/apps/collection-bay.png
  /usr/share/icons/hicolor/256x256/apps/collection-bay.png
  /usr/share/icons/hicolor/scalable/apps/collection-bay.svg
  /usr/share/man/man6/collection-bay.6.gz
  /usr/share/doc/collection-bay/copyright
  /usr/share/doc/collection-bay/changelog.gz
)
for path in "${expected[@]}"; do
  grep -qxF "$path" "$work_dir/contents" || problems+=("the package lacks $path")
done
grep -q '^/usr/share/metainfo/.*\.metainfo\.xml$' "$work_dir/contents" || problems+=("the package has no metainfo")
stray="$(grep -vE '^/usr/(games|share)(/|$)|^/$|^/usr/$' "$work_dir/contents" || true)"
[ -z "$stray" ] || problems+=("files outside /usr/games and /usr/share: $stray")

# The libraries come from the binary, not from a hand-written list.
depends="$(dpkg-deb --field "$deb" Depends)"
for library in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libfreetype6 libjpeg62-turbo libpng16-16; do
  [[ "$depends" == *"$library"* ]] || problems+=("Depends lacks $library: $depends")
done

unpacked="$work_dir/unpacked"   # the package as it would lie below /
dpkg-deb -x "$deb" "$unpacked"
game="$unpacked/usr/games/collection-bay"
if readelf --sections "$game" | grep -qE '\.symtab|\.debug_'; then
  problems+=("the program is not stripped")
fi

# Unpacked anywhere, the program finds its data through the relative layout: its
# first offscreen frame with no "couldn't load" line.
(cd "$work_dir" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy OF_MAX_FRAMES=1 "$game") \
  >"$work_dir/game.log" 2>&1 || problems+=("the unpacked program failed: $(tail -n 3 "$work_dir/game.log")")
grep -q "stopping after 1 frames" "$work_dir/game.log" || problems+=("the unpacked program drew no frames")
missed="$(grep -i "couldn't load\|not allocated" "$work_dir/game.log" || true)"
[ -z "$missed" ] || problems+=("the unpacked program missed its data: $missed")

if have lintian; then
  # Errors fail; warnings are shown so they get fixed, but do not fail the suite.
  lintian --info --fail-on error "$deb" >"$work_dir/lintian.log" 2>&1 \
    || problems+=("lintian: $(grep -E '^E: ' "$work_dir/lintian.log" || tail -n 5 "$work_dir/lintian.log")")
  cat "$work_dir/lintian.log"
else
  missing_tools+=(lintian)
fi
if have desktop-file-validate; then
  output="$(desktop-file-validate "$unpacked/usr/share/applications/collection-bay.desktop" 2>&1)" \
    || problems+=("desktop-file-validate: $output")
  [ -z "$output" ] || problems+=("desktop-file-validate: $output")
else
  missing_tools+=(desktop-file-validate)
fi
if have appstreamcli; then
  for metainfo in "$unpacked"/usr/share/metainfo/*.metainfo.xml; do
    appstreamcli validate --no-net "$metainfo" >"$work_dir/appstream.log" 2>&1 \
      || problems+=("appstreamcli validate: $(cat "$work_dir/appstream.log")")
  done
else
  missing_tools+=(appstreamcli)
fi

if [ "${#problems[@]}" -gt 0 ]; then
  printf 'FAIL: %s\n' "${problems[@]}" >&2
  exit 1
fi
if [ "${#missing_tools[@]}" -gt 0 ]; then
  cannot_run "not installed: ${missing_tools[*]} (scripts/install-deps test installs them)"
fi
echo "check_package: ok"
