#!/usr/bin/env bash
# Sets the machine up, builds the app and starts it. Arguments go to the app.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target neurotrain
exec build/default/app/neurotrain "$@"
