#!/usr/bin/env bash
# Installs what is missing, builds, then runs every test; then builds the
# readers of outside bytes again under AddressSanitizer and UBSan (in
# sanitized/ of the build directory) and runs their tests and the replays of
# their fuzz entry points over the seed corpus: any report fails the run.
#   ./test.sh              all of it
#   ./test.sh --sanitized  the sanitized build and its tests alone
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${CORVANE_BUILD_DIR:-$root/build}"
case "${1:-}" in
  "")
    "$root/scripts/build.sh"
    (cd "$build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
    ;;
  --sanitized)
    "$root/scripts/install_deps.sh"
    ;;
  *)
    echo "usage: $0 [--sanitized]" >&2
    exit 2
    ;;
esac
sanitized="$build/sanitized"
cmake -S "$root" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Release ${CORVANE_CMAKE_ARGS:-} -DCORVANE_SANITIZE=ON
cmake --build "$sanitized" --parallel "$(nproc)" --target corvane_sanitized
cd "$sanitized"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 --label-regex '^sanitized$'
