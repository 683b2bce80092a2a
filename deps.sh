#!/usr/bin/env bash
# The Debian packages Vireluma needs to build, run, test and measure (valgrind counts the
# engine's instructions in bench/mide-instrucciones.sh): one list, kept here.
# Installs only what is missing; needs root or sudo when something is missing, and otherwise
# names the missing packages and the command that installs them as root.
set -euo pipefail
PACKAGES=(build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
          qt6-translations-l10n libgtest-dev libgmock-dev fonts-liberation xz-utils
          clang-14 libclang-rt-14-dev valgrind)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  # What to tell a user who cannot install them here: the packages and the one command that
  # installs them as root.
  sin_permiso() {
    {
      echo "Vireluma needs these Debian packages, which are not installed: ${missing[*]}"
      echo "Install them as root with this command, then try again:"
      echo "  su -c 'apt-get update && apt-get install -y --no-install-recommends ${missing[*]}'"
    } >&2
    exit 1
  }
  SUDO=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo > /dev/null || sin_permiso
    SUDO=(sudo)
  fi
  "${SUDO[@]}" apt-get update || { ((${#SUDO[@]})) && sin_permiso; exit 1; }
  DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y --no-install-recommends \
    "${missing[@]}" || { ((${#SUDO[@]})) && sin_permiso; exit 1; }
fi
