#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang (libFuzzer + ASan + UBSan) and runs one.
#   tests/fuzz/run.sh [SECONDS] [decode|roundtrip|input_script|ini|contentc|save|slot] [WORK_DIR]
# Defaults: 60 seconds, decode, build-fuzz/ under the source tree. The corpus grows
# in WORK_DIR/corpus-<target>; crashes land in WORK_DIR/crash-*.
# FUZZ_RUNS=N stops after N executions instead (SECONDS then only caps the time).
# ASAN_OPTIONS=malloc_context_size=0 runs contentc a fifth faster (a report then lacks
# the allocation's stack: play the crash file again without it to read one).
# slot plays whole slot files through the game's own code; it needs the content
# tables and map grid of a normal build (BUILD_DIR, default build/).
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
    "$root/base/input_script.cpp" "$root/platform/common_keys.cpp"
$cxx $flags -o "$work/fuzz_ini" "$root/tests/fuzz/fuzz_ini.cpp" "$root/base/ini.cpp"
$cxx $flags -o "$work/fuzz_save" "$root/tests/fuzz/fuzz_save.cpp" "$root/save/save_format.cpp"
if [ "$target" = slot ]; then  # the whole game: its texts re-encoded to cp932 for clang
    build=${BUILD_DIR:-$root/build}
    src="$work/src-cp932"
    objs="$work/obj-slot"
    mkdir -p "$src" "$objs"
    (cd "$root" && ls base/*.cpp base/*.h app/*.cpp app/*.h assets/*.cpp assets/*.h data/*.cpp data/*.h field/*.cpp \
        field/*.h story/*.cpp story/*.h battle/*.cpp battle/*.h menus/*.cpp menus/*.h save/*.cpp \
        save/*.h platform/kit.h platform/kit_record.* platform/common_* tests/fuzz/fuzz_slot.cpp |
        grep -v '^app/main.cpp$' | xargs python3 tools/cp932_tree.py "$root" "$src")
    newest_header=$(ls -t "$src"/*/*.h | head -1)
    game_flags="-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
                -fno-sanitize-recover=undefined -I$src
                -fsanitize-coverage-ignorelist=$root/tests/fuzz/coverage_ignore.txt"
    compile() {  # source object flags...
        s=$1 o=$2
        shift 2
        if [ ! "$o" -nt "$s" ] || [ ! "$o" -nt "$newest_header" ] ||
            [ ! "$o" -nt "$root/tests/fuzz/coverage_ignore.txt" ]; then $cxx "$@" -c "$s" -o "$o"; fi
    }
    for f in $(cd "$src" && ls */*.cpp tests/fuzz/*.cpp); do
        echo "$src/$f $objs/$(echo "$f" | tr / _).o"
    done >"$work/slot-sources"
    for f in "$build"/generated/*.cpp; do echo "$f $objs/generated_$(basename "$f").o"; done \
        >"$work/slot-tables"
    while read -r s o; do compile "$s" "$o" $game_flags; done <"$work/slot-sources"
    while read -r s o; do compile "$s" "$o" -std=c++20 -O0 -I"$src" -fsanitize=address; done \
        <"$work/slot-tables"
    $cxx -fsanitize=fuzzer,address,undefined -o "$work/fuzz_slot" "$objs"/*.o
    mkdir -p "$work/seeds-slot" "$work/data-slot/material/etc/Map"
    # Inputs that once failed stay among the seeds (tests/fuzz/crashes, gzipped).
    for f in "$root"/tests/fuzz/crashes/slot-*.gz; do
        gunzip -c "$f" >"$work/seeds-slot/$(basename "$f" .gz)"
    done
    for f in MapData MapData.check; do
        ln -sf "$build/material/etc/Map/$f" "$work/data-slot/material/etc/Map/$f"
    done
    export VESK_FUZZ_DATA="$work/data-slot" VESK_FUZZ_SEEDS="$work/seeds-slot"
fi
if [ "$target" = contentc ]; then  # toml++ is header-only here; slow to build, so only on demand
    # The layout names and the default tips come from a normal build (BUILD_DIR).
    build=${BUILD_DIR:-$root/build}
    "$build/tools/assetgen/vesk-assetgen" --layout-names "$work/layout_names.txt"
    # NDEBUG as in the real build: toml++'s own debug checks stop the run on text it
    # reports as a parse error when built as the game's tools are.
    $cxx $flags -DNDEBUG -DVESK_LAYOUT_HEADER="\"$work/layout_names.txt\"" -o "$work/fuzz_contentc" \
        "$root/tests/fuzz/fuzz_contentc.cpp" $(ls "$root"/tools/contentc/*.cpp | grep -v contentc_main.cpp) \
        "$build/tools/contentc/contentc_default_tips.cpp"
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
    slot) exe="$work/fuzz_slot" ;;
    *) echo "unknown target: $target (decode, roundtrip, input_script, ini, contentc, save or slot)" >&2; exit 2 ;;
esac
max_len=4096
[ "$target" = contentc ] && max_len=16384  # whole map files
[ "$target" = slot ] && max_len=600868     # exactly one slot file
runs=${FUZZ_RUNS:--1}

cd "$work"
exec "$exe" -max_total_time="$seconds" -runs="$runs" -max_len="$max_len" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/corpus-$target" "$work/seeds-$target"
