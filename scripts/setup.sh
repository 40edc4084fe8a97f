#!/usr/bin/env bash
# Installs every Debian package that building, running and testing BxEdit needs; skips what is present.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang clang-format libclang-rt-dev pkg-config
  libtinyxml-dev libutfcpp-dev
  libgtest-dev libgmock-dev libbenchmark-dev libomp-dev
  qt6-base-dev libgl-dev fonts-dejavu-core locales
  xvfb xauth xdotool imagemagick x11-utils poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
