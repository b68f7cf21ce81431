#!/usr/bin/env bash
# Installs what is missing, builds, stages the program folder and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/build.sh"
build="${CORVANE_BUILD_DIR:-$root/build}"
program="$build/program"
echo "Program folder: $program"
if [[ -x "$program/corvane" ]]; then
  exec "$program/corvane"
else
  echo "The program folder is staged; the program itself is not built yet."
fi
