# How a script test ends when something it needs is missing from the machine. On a
# developer's machine it skips (exit code 77, which ctest counts as skipped and
# scripts/test lists at its end); in CI, which installs everything first, it fails:
# a green CI run must mean that every test ran.
cannot_run() {
  if [ -n "${CI:-}" ]; then
    echo "FAIL: $* (CI is set, so this test may not skip)" >&2
    exit 1
  fi
  echo "SKIP: $*"
  exit 77
}
