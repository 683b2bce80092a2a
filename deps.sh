#!/usr/bin/env bash
# The Debian packages Vireluma needs to build, run, test and measure (valgrind counts the
# engine's instructions in bench/mide-instrucciones.sh): one list, kept here.
# Installs only what is missing; needs root or sudo when something is missing.
set -euo pipefail
PACKAGES=(build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
          qt6-translations-l10n libgtest-dev libgmock-dev fonts-liberation xz-utils
          clang-14 libclang-rt-14-dev valgrind)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
