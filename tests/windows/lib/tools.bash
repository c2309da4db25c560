# What the Windows tests cannot do without: the cross compiler, Wine and NSIS. Where one
# of them is missing (scripts/test installs them with "install-deps windows-test"; a
# machine without those packages cannot), the test skips, or fails in CI, saying which
# package is missing (cannot_run).
source "$(dirname "${BASH_SOURCE[0]}")/../../lib/cannot_run.bash"
require_windows_tools() {
  local missing=() tool package
  for tool in x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64-posix wine:wine /usr/lib/wine/wine64:wine64 \
              makensis:nsis unzip:unzip; do
    package="${tool#*:}"
    command -v "${tool%%:*}" >/dev/null 2>&1 || missing+=("$package")
  done
  [ "${#missing[@]}" -eq 0 ] && return 0
  cannot_run "the package(s) ${missing[*]} could not be installed; scripts/install-deps windows-test installs them"
}
