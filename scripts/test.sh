#!/usr/bin/env bash
# Sets the machine up, builds everything and runs the whole test suite.
# Usage: scripts/test.sh [preset]   (presets: default, asan, clang; see CMakePresets.json)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
scripts/setup.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
