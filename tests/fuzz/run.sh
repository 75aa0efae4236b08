#!/bin/sh
# Builds the .enc fuzz targets with clang (libFuzzer + ASan + UBSan) and runs one.
#   tests/fuzz/run.sh [SECONDS] [decode|roundtrip] [WORK_DIR]
# Defaults: 60 seconds, decode, build-fuzz/ under the source tree. The corpus grows
# in WORK_DIR/corpus-<target>; crashes land in WORK_DIR/crash-*.
set -eu

seconds=${1:-60}
target=${2:-decode}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=${3:-$root/build-fuzz}
cxx=${CXX_FUZZ:-clang++}
flags="-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined -Wall -Wextra -Werror -I$root"

mkdir -p "$work"
# Our sources carry only ASCII literals; clang has no -fexec-charset=CP932 and needs none.
$cxx $flags -o "$work/fuzz_enc" "$root/tests/fuzz/fuzz_enc.cpp" "$root/assets/enc.cpp"
$cxx $flags -o "$work/fuzz_enc_roundtrip" "$root/tests/fuzz/fuzz_enc_roundtrip.cpp" \
    "$root/assets/enc.cpp" "$root/tools/enc_encode.cpp"
$cxx -std=c++20 -O1 -I"$root" -o "$work/make_enc_seeds" "$root/tests/fuzz/make_enc_seeds.cpp" \
    "$root/tools/enc_encode.cpp" "$root/tools/picture_sample.cpp"

mkdir -p "$work/seeds-decode" "$work/seeds-roundtrip" "$work/corpus-$target"
"$work/make_enc_seeds" "$work/seeds-decode" "$work/seeds-roundtrip"

case "$target" in
    decode) exe="$work/fuzz_enc" ;;
    roundtrip) exe="$work/fuzz_enc_roundtrip" ;;
    *) echo "unknown target: $target (decode or roundtrip)" >&2; exit 2 ;;
esac

cd "$work"
exec "$exe" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/corpus-$target" "$work/seeds-$target"
