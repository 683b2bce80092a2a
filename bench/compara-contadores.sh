#!/bin/sh
# Runs every configuration of tests/bench/contadores over one trace and compares the counters
# that vireluma-bench prints with the ones recorded beside the configuration (NAME.esperado), and
# the results file of the run byte for byte with NAME.rst.
# Random replacement is seeded (--semilla 1), so every configuration has one exact answer.
#
#   bench/compara-contadores.sh [--graba] TRACE[.xz] [BENCH]
#
# TRACE is an X-DIN trace (an .xz one is decompressed to a temporary file first); the counters
# recorded in the project are those of the whole shared trace gzip-11M.xdin. BENCH defaults to
# build/vireluma-bench. --graba writes the .esperado and .rst files instead of comparing (only when the
# engine's results are meant to change). Exit status: 0 all equal, 1 some differ, 2 usage.
set -u
graba=0
if [ "${1:-}" = "--graba" ]; then graba=1; shift; fi
[ $# -ge 1 ] || { echo "uso: $0 [--graba] TRAZA[.xz] [BENCH]" >&2; exit 2; }
traza=$1
raiz=$(cd "$(dirname "$0")/.." && pwd)
bench=${2:-$raiz/build/vireluma-bench}
dir=$raiz/tests/bench/contadores
[ -r "$traza" ] || { echo "$traza: no se puede leer" >&2; exit 2; }
[ -x "$bench" ] || { echo "$bench: no es ejecutable" >&2; exit 2; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM
case $traza in
*.xz) xz -dc "$traza" > "$tmp/traza.xdin" || exit 2; traza=$tmp/traza.xdin ;;
esac

fallos=0
for cfg in "$dir"/*.cfg; do
    nombre=$(basename "$cfg" .cfg)
    if ! "$bench" --config "$cfg" --trace "$traza" --semilla 1 \
            --resultados "$tmp/$nombre.rst" > "$tmp/salida"; then
        echo "$nombre: the run failed"
        fallos=$((fallos + 1))
        continue
    fi
    grep -v '^rate: ' "$tmp/salida" > "$tmp/$nombre"
    if [ $graba = 1 ]; then
        cp "$tmp/$nombre" "$dir/$nombre.esperado"
        cp "$tmp/$nombre.rst" "$dir/$nombre.rst"
        echo "$nombre: recorded"
    elif diff -u "$dir/$nombre.esperado" "$tmp/$nombre" > "$tmp/diff" &&
        diff -u "$dir/$nombre.rst" "$tmp/$nombre.rst" >> "$tmp/diff"; then
        echo "$nombre: same"
    else
        echo "$nombre: DIFFERENT"
        cat "$tmp/diff"
        fallos=$((fallos + 1))
    fi
done
[ $fallos = 0 ] || { echo "$fallos configuration(s) differ"; exit 1; }
