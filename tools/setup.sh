#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, when missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  freeglut3-dev libglew-dev libopenal-dev libx11-dev libxfixes-dev libxtst-dev
  liblodepng-dev libstb-dev libmpg123-dev libspeexdsp-dev libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev
)
# The real back end's tests run the game under a virtual X display.
if [ "${DUSK_WITH_X_TESTS:-1}" = 1 ]; then
  packages+=(xvfb xauth xdotool imagemagick x11-utils)
fi
if [ "${DUSK_WITH_FUZZ:-0}" = 1 ]; then
  # clang 16: clang 14 lacks the builtin that libstdc++ 12 needs for std::source_location.
  packages+=(clang-16 libclang-rt-16-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" = 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi
