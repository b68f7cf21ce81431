#!/usr/bin/env bash
# Installs what is missing, builds, stages the program folder and starts it.
# Without a desktop session it explains and exits with status 3.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${CORVANE_BUILD_DIR:-$root/build}"
program="$build/program"

# The sample account the staged settings.ini starts with (the configured one
# when the build directory exists already).
sample_user=agent
sample_password=corvane-2026
if [[ -f "$build/CMakeCache.txt" ]]; then
  configured_user="$(sed -n 's/^CORVANE_SAMPLE_USER:STRING=//p' "$build/CMakeCache.txt")"
  configured_password="$(sed -n 's/^CORVANE_SAMPLE_PASSWORD:STRING=//p' "$build/CMakeCache.txt")"
  sample_user="${configured_user:-$sample_user}"
  sample_password="${configured_password:-$sample_password}"
fi
print_account() {
  echo "Program folder: $program"
  echo "Settings:       $program/settings.ini"
  echo "Sample sign-in: user \"$sample_user\", password \"$sample_password\""
  echo "  (unless changed since with set_password; see README.md)"
}

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  print_account
  cat >&2 <<'MSG'
The program needs a desktop session to show its windows, and this shell has
none (neither DISPLAY nor WAYLAND_DISPLAY is set). Start ./run.sh from a
terminal of a graphical desktop, or build and run the tests without one:
  ./test.sh
MSG
  exit 3
fi

"$root/scripts/build.sh"
print_account
exec "$program/corvane"
