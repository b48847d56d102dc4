#!/usr/bin/env bash
# Builds the reply dispatch fuzz target with clang (libFuzzer, AddressSanitizer, UBSan) in
# build-fuzz/ and runs it on its seed corpus. Usage: fuzz/run_reply_dispatch.sh [seconds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
cxx=${CXX_FUZZ:-clang++-16}
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer"
dir="$root/build-fuzz"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="$flags"
fi
cmake --build "$dir" --target game
"$cxx" -std=c++20 -O1 -g $flags -fsanitize=fuzzer -I"$root" -isystem /usr/include/SDL2 \
  "$root/fuzz/fuzz_reply_dispatch.cpp" -o "$dir/fuzz_reply_dispatch" \
  "$dir/libgame.a" "$dir/libengine.a" "$dir/libproto.a" \
  $(pkg-config --libs sdl2 SDL2_ttf SDL2_image SDL2_mixer) -lcurl -lsimdjson -lpugixml -lsqlite3 -lcrypto -pthread
mkdir -p "$dir/corpus"
"$dir/fuzz_reply_dispatch" -max_total_time="$seconds" -print_final_stats=1 "$dir/corpus" "$root/fuzz/corpus/fuzz_reply_dispatch"
