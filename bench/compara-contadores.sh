#!/bin/sh
# Runs every configuration of tests/bench/contadores over one trace and compares the counters
# that vireluma-bench prints with the ones recorded for that trace (TRAZA/NAME.esperado), and
# the results file of the run byte for byte with TRAZA/NAME.rst.
# Random replacement is seeded (--semilla 1), so every configuration has one exact answer.
#
#   bench/compara-contadores.sh [--graba] TRACE[.xz] [BENCH]
#
# TRACE is any X-DIN trace (an .xz one is decompressed to a temporary file first). Its recordings
# are in tests/bench/contadores/TRAZA/, TRAZA being the file's name without .xz and .xdin: the
# project keeps those of the whole shared trace (gzip-11M) and of its first million lines
# (gzip-1M, bench/trazas/gzip-1M.xdin.xz, in the repository). BENCH defaults to
# build/vireluma-bench. --graba writes the .esperado and .rst files instead of comparing (for a new
# trace, or when the engine's results are meant to change). Exit status: 0 all equal, 1 some
# differ, 2 usage.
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
nombre_traza=$(basename "$traza" .xz)
nombre_traza=${nombre_traza%.xdin}
grabadas=$dir/$nombre_traza
if [ $graba = 1 ]; then
    mkdir -p "$grabadas" || exit 2
elif [ ! -d "$grabadas" ]; then
    echo "$grabadas: no hay cuentas grabadas para esta traza (grábelas con --graba)" >&2
    exit 2
fi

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
        cp "$tmp/$nombre" "$grabadas/$nombre.esperado"
        cp "$tmp/$nombre.rst" "$grabadas/$nombre.rst"
        echo "$nombre: recorded"
    elif diff -u "$grabadas/$nombre.esperado" "$tmp/$nombre" > "$tmp/diff" &&
        diff -u "$grabadas/$nombre.rst" "$tmp/$nombre.rst" >> "$tmp/diff"; then
        echo "$nombre: same"
    else
        echo "$nombre: DIFFERENT"
        cat "$tmp/diff"
        fallos=$((fallos + 1))
    fi
done
[ $fallos = 0 ] || { echo "$fallos configuration(s) differ"; exit 1; }
