#!/usr/bin/env bash
# Installs what is missing, builds Vireluma in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target vireluma
exec ./build/vireluma "$@"
