#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installed library as its users find it: cmake --install into a fresh
# prefix, then a small project built against it with find_package(Gridora)
# and a C program with pkg-config alone; each program's map is
# gridora-matrix's, byte for byte, and the shared library exports the API alone.
#   library_install_test.sh SOURCE-ROOT BUILD-DIR GRIDORA-MATRIX VERSION
set -euo pipefail
root=$1
build=$2
matrix=$3
version=$4
source "$(dirname "$0")/support/planted.sh" # fail, planted_end, $scratch

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log"
libdir=$(dirname "$(find "$prefix" -name libgridora.so.0 | head -n1)")
for file in include/gridora/gridora.h include/gridora/generator.h include/gridora/write.h \
  include/gridora/map_description.h include/gridora/sequence.h include/gridora/error.h \
  include/gridora/export.h; do
  [[ -f $prefix/$file ]] || fail "not installed: $file"
done
for file in libgridora.so libgridora.a pkgconfig/gridora.pc cmake/Gridora/GridoraConfig.cmake; do
  [[ -e $libdir/$file ]] || fail "not installed: $libdir/$file"
done
soname=$(readelf -d "$libdir/libgridora.so.0" | sed -n 's/.*SONAME.*\[\(.*\)\]/\1/p')
[[ $soname == libgridora.so.0 ]] || fail "the SONAME is '$soname'"
# Only the C names and the namespace gridora; nothing of the standard library's.
if nm -D --defined-only "$libdir/libgridora.so.0" | c++filt | awk '{ $1 = $2 = ""; print }' |
  grep -v '^  gridora_\|^  gridora::\|^  \(typeinfo\|typeinfo name\|vtable\) for gridora::' >"$scratch/extra"; then
  fail "exported beyond the API: $(head -n5 "$scratch/extra")"
fi
# Every function the C header declares, and nothing else of its prefix.
declared=$(grep -o 'gridora_[a-z0-9_]*(' "$prefix/include/gridora/gridora.h" | tr -d '(' | sort -u)
exported=$(nm -D --defined-only "$libdir/libgridora.so.0" | sed -n 's/^[0-9a-f]* T \(gridora_.*\)$/\1/p' | sort -u)
[[ $declared == "$exported" ]] ||
  fail "the C functions exported are not gridora.h's: $(diff <(echo "$declared") <(echo "$exported") | tail -n+2 | head -n5)"
grep -q '^gridora_start_exit$' <<<"$exported" || fail "gridora_start_exit is not exported"

expected=$("$matrix" -s 2024 --regions 4 --smooth 1 -f csv -o - 6 7 5)

# CMake: the shared library from C and C++, the static one from C++.
cmake -S "$root/tests/consumer" -B "$scratch/consumer" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" >"$scratch/configure.log" 2>&1 ||
  fail "the consumer does not configure: $(tail -n20 "$scratch/configure.log")"
cmake --build "$scratch/consumer" >"$scratch/build.log" 2>&1 ||
  fail "the consumer does not build: $(tail -n20 "$scratch/build.log")"
[[ $("$scratch/consumer/consumer_c") == "$expected" ]] || fail "the C consumer's map differs"
for program in consumer_cpp consumer_cpp_static; do
  [[ $("$scratch/consumer/$program") == "$expected" ]] || fail "$program: the map or the exception differs"
done
# A project of C alone links the static library too: the C++ run-time comes
# with it.
cmake -S "$root/tests/consumer" -B "$scratch/consumer_c_only" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DC_ONLY=ON -DCMAKE_PREFIX_PATH="$prefix" >"$scratch/configure_c.log" 2>&1 ||
  fail "the C consumer does not configure: $(tail -n20 "$scratch/configure_c.log")"
cmake --build "$scratch/consumer_c_only" >"$scratch/build_c.log" 2>&1 ||
  fail "the C consumer does not build: $(tail -n20 "$scratch/build_c.log")"
[[ $("$scratch/consumer_c_only/consumer_c_static") == "$expected" ]] ||
  fail "the static C consumer's map differs"
ldd "$scratch/consumer/consumer_c" | grep -q "libgridora.so.0 => $libdir/" ||
  fail "the C consumer does not load the installed libgridora.so.0: $(ldd "$scratch/consumer/consumer_c")"
if ldd "$scratch/consumer/consumer_cpp_static" | grep -q libgridora; then
  fail "the static consumer loads a libgridora"
fi

# pkg-config alone, with a plain C compiler.
export PKG_CONFIG_PATH=$libdir/pkgconfig
[[ $(pkg-config --modversion gridora) == "$version" ]] ||
  fail "pkg-config gives the version $(pkg-config --modversion gridora)"
# shellcheck disable=SC2046 # the flags are words
cc -std=c99 -o "$scratch/consumer_pc" "$root/tests/consumer/consumer.c" $(pkg-config --cflags --libs gridora) ||
  fail "pkg-config --cflags --libs gridora does not build a C program"
[[ $(LD_LIBRARY_PATH=$libdir "$scratch/consumer_pc") == "$expected" ]] ||
  fail "the pkg-config consumer's map differs"
cc -std=c99 -static -o "$scratch/consumer_pc_static" "$root/tests/consumer/consumer.c" \
  $(pkg-config --static --cflags --libs gridora) ||
  fail "pkg-config --static --cflags --libs gridora does not build a static C program"
[[ $("$scratch/consumer_pc_static") == "$expected" ]] || fail "the static pkg-config consumer's map differs"

planted_end "library_install_test: installed, found by CMake and pkg-config, the same map"
