#!/usr/bin/env bash
# Configures and builds (Ninja, Release) into build/, staging the program folder.
#   scripts/build.sh [target ...]
# Without targets everything is built (tests, benchmarks, the one-definition
# check: ./test.sh); with targets only those and what they need (./run.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install_deps.sh"
build="${CORVANE_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release ${CORVANE_CMAKE_ARGS:-}
if (($#)); then
  cmake --build "$build" --parallel "$(nproc)" --target "$@"
else
  cmake --build "$build" --parallel "$(nproc)"
fi
