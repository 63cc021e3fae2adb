#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
unset DISPLAY  # rendering tests choose their own video driver; real-window tests start their own X server
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
# The same game again under AddressSanitizer and UndefinedBehaviorSanitizer.
scripts/test-sanitized.sh
