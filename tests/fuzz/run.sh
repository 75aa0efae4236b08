#!/bin/sh
# Builds the fuzz targets with clang (libFuzzer + ASan + UBSan) and runs one.
#   tests/fuzz/run.sh [SECONDS] [decode|roundtrip|input_script|ini|contentc|save] [WORK_DIR]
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
$cxx $flags -o "$work/fuzz_save" "$root/tests/fuzz/fuzz_save.cpp" "$root/save/save_format.cpp"
if [ "$target" = contentc ]; then  # toml++ is header-only here; slow to build, so only on demand
    $cxx $flags -DVESK_LAYOUT_HEADER="\"$root/tools/assetgen/art_layout.h\"" -o "$work/fuzz_contentc" \
        "$root/tests/fuzz/fuzz_contentc.cpp" "$root/tools/contentc/contentc_world.cpp" \
        "$root/tools/contentc/contentc_fields.cpp" "$root/tools/contentc/contentc_compile.cpp" \
        "$root/tools/contentc/contentc_world_emit.cpp"
fi
$cxx -std=c++20 -O1 -I"$root" -o "$work/make_enc_seeds" "$root/tests/fuzz/make_enc_seeds.cpp" \
    "$root/tools/enc_encode.cpp" "$root/tools/picture_sample.cpp"

mkdir -p "$work/seeds-decode" "$work/seeds-roundtrip" "$work/seeds-input_script" "$work/seeds-ini" \
    "$work/seeds-save" "$work/corpus-$target"
printf '10 Return\n20-29 Down Z # hold\n30 Keypad 8 Right Shift\n40 Pad:16\n' \
    >"$work/seeds-input_script/script"
printf '[Music]\nMusicMidVolume=255\nSoundVolume=40\n' >"$work/seeds-ini/ini"
"$work/make_enc_seeds" "$work/seeds-decode" "$work/seeds-roundtrip"
# Save seeds: a progress block with the tag (reader 0), a summary record (1), a time
# file (2) and a score file (3), each behind its reader byte.
{ printf '\000'; head -c 1176 /dev/zero | tr '\000' '\247'; printf '\366\365\352'; head -c 9 /dev/zero | tr '\000' '\247'; } \
    >"$work/seeds-save/slot"
{ printf '\001Title'; head -c 779 /dev/zero; } >"$work/seeds-save/summary"
{ printf '\002'; head -c 1800 /dev/zero | tr '\000' '\247'; } >"$work/seeds-save/time"
{ printf '\003'; head -c 880 /dev/zero | tr '\000' '\247'; } >"$work/seeds-save/score"
# contentc: "m" + a map file or "s" + a story file (the test worlds and the real content).
mkdir -p "$work/seeds-contentc"
for f in "$root"/tests/contentc/world*/maps/*.toml "$root"/content/maps/*.toml; do
    { printf 'm'; cat "$f"; } >"$work/seeds-contentc/map-$(basename "$f")"
done
for f in "$root"/tests/contentc/world*/story/*.toml "$root"/content/story/*.toml; do
    { printf 's'; cat "$f"; } >"$work/seeds-contentc/story-$(basename "$f")"
done

case "$target" in
    decode) exe="$work/fuzz_enc" ;;
    roundtrip) exe="$work/fuzz_enc_roundtrip" ;;
    input_script) exe="$work/fuzz_input_script" ;;
    ini) exe="$work/fuzz_ini" ;;
    contentc) exe="$work/fuzz_contentc" ;;
    save) exe="$work/fuzz_save" ;;
    *) echo "unknown target: $target (decode, roundtrip, input_script, ini, contentc or save)" >&2; exit 2 ;;
esac
max_len=4096
[ "$target" = contentc ] && max_len=16384  # whole map files

cd "$work"
exec "$exe" -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/corpus-$target" "$work/seeds-$target"
