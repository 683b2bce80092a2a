#!/bin/sh
# The engine's cost in instructions per trace line, counted by valgrind's callgrind: the whole
# process of vireluma-bench (start, reading the configuration, the run, the end of run) over the
# first million lines of a trace, divided by the lines given. It does not depend on the machine's
# load, so two builds can be compared on a shared machine. The three configurations are the ones
# the engine's speed is judged by: a unified 32 KB level of 32-byte lines on a 256-bit bus,
# direct mapped (dm), 4-way LRU (4vias-lru) and fully associative LRU (totasoc).
#
#   bench/mide-instrucciones.sh TRACE[.xz] [BENCH] [LINES]
#
# BENCH defaults to build/vireluma-bench (a Release build), LINES to 1000000.
set -u
[ $# -ge 1 ] || { echo "uso: $0 TRAZA[.xz] [BENCH] [LINEAS]" >&2; exit 2; }
traza=$1
raiz=$(cd "$(dirname "$0")/.." && pwd)
bench=${2:-$raiz/build/vireluma-bench}
lineas=${3:-1000000}
dir=$raiz/tests/bench/contadores
[ -r "$traza" ] || { echo "$traza: no se puede leer" >&2; exit 2; }
[ -x "$bench" ] || { echo "$bench: no es ejecutable" >&2; exit 2; }
command -v valgrind > /dev/null || { echo "valgrind no está instalado" >&2; exit 2; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM
case $traza in
*.xz) xz -dc "$traza" | head -n "$lineas" > "$tmp/traza.xdin" ;;
*) head -n "$lineas" "$traza" > "$tmp/traza.xdin" ;;
esac
n=$(wc -l < "$tmp/traza.xdin")

for nombre in dm 4vias-lru totasoc; do
    valgrind --tool=callgrind --callgrind-out-file="$tmp/cg.out" \
        "$bench" --config "$dir/$nombre.cfg" --trace "$tmp/traza.xdin" \
        > /dev/null 2> "$tmp/cg.err" || { echo "$nombre: the run failed"; cat "$tmp/cg.err"; exit 1; }
    ir=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$tmp/cg.err")
    awk -v n="$nombre" -v ir="$ir" -v l="$n" \
        'BEGIN { printf "%-10s %14d instructions  %7.1f per line\n", n, ir, ir / l }'
done
