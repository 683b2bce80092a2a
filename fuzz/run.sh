#!/usr/bin/env bash
# Builds the fuzz targets with clang 14 (libFuzzer, ASan, UBSan) into build-fuzz/ and runs each
# one for SECONDS (default 30) from its seed corpus in fuzz/corpus/<target>/. Exits non-zero on
# any finding (crash, sanitizer report, broken rule, leak, time-out, memory limit); the input
# that found it is kept in build-fuzz/hallazgos/. Inputs found on the way go to a scratch
# corpus, never into the checked-in seeds.
#
#   fuzz/run.sh [SECONDS] [TARGET...]      e.g. fuzz/run.sh 3600 fuzz_instruccion
#   JOBS=N fuzz/run.sh ...                 builds with N jobs (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."
segundos="${1:-30}"
shift || true
objetivos=("$@")
if ((${#objetivos[@]} == 0)); then
  objetivos=(fuzz_instruccion fuzz_configuracion fuzz_dorvalacion fuzz_traductor fuzz_tablas
             fuzz_numeros)
fi

./deps.sh
mkdir -p build-fuzz
compilacion=build-fuzz/compilacion.log
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
      -DVIRELUMA_FUZZ=ON > "$compilacion" 2>&1 || { cat "$compilacion"; exit 1; }
cmake --build build-fuzz -j"${JOBS:-$(nproc)}" >> "$compilacion" 2>&1 || { cat "$compilacion"; exit 1; }

mkdir -p build-fuzz/hallazgos build-fuzz/registros
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fallos=0
for o in "${objetivos[@]}"; do
  trabajo="$(mktemp -d)"
  registro="build-fuzz/registros/$o.log"
  if "build-fuzz/fuzz/$o" -max_total_time="$segundos" -timeout=25 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="build-fuzz/hallazgos/$o-" \
       "$trabajo" "fuzz/corpus/$o" > "$registro" 2>&1; then
    ejecuciones="$(sed -n 's/^stat::number_of_executed_units: *//p' "$registro")"
    echo "$o: ${ejecuciones:-?} ejecuciones en ${segundos} s, sin hallazgos"
  else
    echo "$o: HALLAZGO (registro: $registro)"
    grep -m1 -A25 -E '^==[0-9]+==ERROR|^regla rota|^SUMMARY' "$registro" || tail -n 25 "$registro"
    grep -E 'Test unit written|^Base64' "$registro" || true
    fallos=$((fallos + 1))
  fi
  rm -rf "$trabajo"
done
exit $((fallos > 0))
