#!/bin/sh
# Builds the fuzz targets with clang (libFuzzer + ASan + UBSan) and runs one.
#   tests/fuzz/run.sh [SECONDS] [decode|roundtrip|input_script|ini] [WORK_DIR]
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
$cxx $flags -o "$work/fuzz_input_script" "$root/tests/fuzz/fuzz_input_script.cpp" \
    "$root/app/input_script.cpp" "$root/platform/common_keys.cpp"
$cxx $flags -o "$work/fuzz_ini" "$root/tests/fuzz/fuzz_ini.cpp" "$root/app/ini.cpp"
$cxx -std=c++20 -O1 -I"$root" -o "$work/make_enc_seeds" "$root/tests/fuzz/make_enc_seeds.cpp" \
    "$root/tools/enc_encode.cpp" "$root/tools/picture_sample.cpp"

mkdir -p "$work/seeds-decode" "$work/seeds-roundtrip" "$work/seeds-input_script" "$work/seeds-ini" \
    "$work/corpus-$target"
printf '10 Return\n20-29 Down Z # hold\n30 Keypad 8 Right Shift\n40 Pad:16\n' \
    >"$work/seeds-input_script/script"
printf '[Music]\nMusicMidVolume=255\nSoundVolume=40\n' >"$work/seeds-ini/ini"
"$work/make_enc_seeds" "$work/seeds-decode" "$work/seeds-roundtrip"

case "$target" in
    decode) exe="$work/fuzz_enc" ;;
    roundtrip) exe="$work/fuzz_enc_roundtrip" ;;
    input_script) exe="$work/fuzz_input_script" ;;
    ini) exe="$work/fuzz_ini" ;;
    *) echo "unknown target: $target (decode, roundtrip, input_script or ini)" >&2; exit 2 ;;
esac

cd "$work"
exec "$exe" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/corpus-$target" "$work/seeds-$target"
