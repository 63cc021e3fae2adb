#!/usr/bin/env bash
# Builds tests with AddressSanitizer and UndefinedBehaviorSanitizer into ./build-asan and runs them.
#   scripts/test-sanitized.sh          the game: unit and play tests, the fuzz corpora and the short soak
#   scripts/test-sanitized.sh system   the system layer and the resource readers with their fuzz corpora
# The second is part of scripts/test.sh; the first takes far longer (GCC compiles the whole game five
# to six times slower with both sanitizers) and is run by hand before a change lands. The real-window
# tests, the long campaign soak and the tools' tests stay in the ordinary run: they add minutes and no
# game code.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
scope=${1:-game}
case "$scope" in
  game)
    targets=(hge_tests engine_tests res_tests game_tests game_fuzz_replay soak)
    skip='NOT_BUILT|real_window|demo_closes|game_reaches_menu|game_journey|game_installs|soak\.Campaign|^levelcheck' ;;
  system)
    targets=(hge_tests res_tests) ;;
  *)
    echo "usage: $0 [game|system]" >&2
    exit 2 ;;
esac
# Without -Werror: GCC's uninitialised-use analysis gives false alarms inside std::regex under the
# sanitizers; the ordinary build already holds the code to warnings. -O1 compiles far quicker than -O2
# under the sanitizers and finds the same faults.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
      -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" -DMARELUNE_WERROR=OFF -DMARELUNE_SANITIZE=ON \
      -DMARELUNE_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs" --target "${targets[@]}"

# Any finding fails its test; the GL and D-Bus libraries' own leaks at exit are named in the suppressions.
# Mesa's drivers are unloaded before the leak checker reports, which leaves their leaks without a module
# name to match; loaded from the start they stay, so the suppressions can name them.
preload=()
for lib in /usr/lib/x86_64-linux-gnu/libEGL_mesa.so.0 /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so \
           /usr/lib/x86_64-linux-gnu/libglapi.so.0; do
  [ -e "$lib" ] && preload+=("$lib")
done
export LD_PRELOAD="${preload[*]}"
export ASAN_OPTIONS="verify_asan_link_order=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
unset DISPLAY
if [ "$scope" = system ]; then
  # Only the executables built here; their test names carry no executable name, so ask ctest by label.
  ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 900 -L sanitized_system
else
  # Tests of executables not built here show up as *_NOT_BUILT; the named ones need a display, the
  # whole campaign or the tools.
  ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 900 -E "$skip"
fi
