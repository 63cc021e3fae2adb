#!/usr/bin/env bash
# Configures and builds the game, its data folder and its tests into ./build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARELUNE_WERROR=ON "$@" >/dev/null
cmake --build build -j"$jobs"
