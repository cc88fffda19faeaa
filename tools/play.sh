#!/usr/bin/env bash
# Sets up, builds and runs the game from its working folder.
set -euo pipefail
cd "$(dirname "$0")/.."
DUSK_WITH_X_TESTS=0 bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target duskvoyager
cd game
exec ../build/duskvoyager
