#!/usr/bin/env bash
# Installs what is missing, builds, stages the program folder and starts it.
# Without a desktop session it explains and exits with status 3.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${CORVANE_BUILD_DIR:-$root/build}"
program="$build/program"

# The sample account the staged settings.ini starts with: the configured one
# (CORVANE_CMAKE_ARGS, else the build directory's cache), else the default.
# Read when printed, so a first build prints what it configured.
sample_setting() {
  local name="$1" value="" arg
  # Arguments of this run win: the build applies them to the cache.
  for arg in ${CORVANE_CMAKE_ARGS:-}; do
    case "$arg" in
      "-D$name="* | "-D$name:STRING="*) value="${arg#*=}" ;;
    esac
  done
  if [[ -z "$value" && -f "$build/CMakeCache.txt" ]]; then
    value="$(sed -n "s/^$name:STRING=//p" "$build/CMakeCache.txt")"
  fi
  echo "$value"
}
print_account() {
  local user password tool="$build/tools/set_password/set_password"
  user="$(sample_setting CORVANE_SAMPLE_USER)"
  password="$(sample_setting CORVANE_SAMPLE_PASSWORD)"
  user="${user:-agent}"
  password="${password:-corvane-2026}"
  echo "Program folder: $program"
  echo "Settings:       $program/settings.ini"
  # A staged settings.ini is kept by every build: the configured account is
  # its account only where the file still holds it (the staging writes a
  # missing one from the configured account).
  if [[ ! -e "$program/settings.ini" ]] ||
     { [[ -x "$tool" ]] &&
       printf '%s\n' "$password" | "$tool" --check "$program/settings.ini" "$user" 2>/dev/null; }; then
    echo "Sample sign-in: user \"$user\", password \"$password\""
  else
    echo "Sample sign-in: the kept settings.ini keeps its own account and password;"
    echo "  delete it before building to stage the configured one, or set one with"
    echo "  $tool (see README.md)"
  fi
  echo "Sample agents:  100001, 100002, 100003, 100004, 100005 (agency 800001)"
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

# Only what the program needs: the program, its staged folder, the tools and
# the launcher's icon, which `cmake --install` takes (tests, benchmarks and
# the one-definition check are ./test.sh's).
"$root/scripts/build.sh" corvane corvane_stage corvane_icon set_password make_databases illustrate propose
print_account
exec "$program/corvane"
