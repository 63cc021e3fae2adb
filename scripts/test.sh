#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
stage() { echo "== $1 ($((SECONDS / 60)) min $((SECONDS % 60)) s)"; }
scripts/build.sh
stage "built"
unset DISPLAY  # rendering tests choose their own video driver; real-window tests start their own X server
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
stage "tests passed"
# The system layer and the resource readers again under AddressSanitizer and UndefinedBehaviorSanitizer;
# the whole game under them is scripts/test-sanitized.sh, run by hand.
scripts/test-sanitized.sh system
stage "sanitized tests passed"
