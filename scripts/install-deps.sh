#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need; does nothing when all are present.
set -euo pipefail

packages=(
  g++ cmake pkg-config ccache make
  libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libepoxy-dev
  libstb-dev libpng-dev libjpeg62-turbo-dev libminizip-dev zlib1g-dev libexpat1-dev libsquish-dev
  libopenal-dev libvorbis-dev libogg-dev libtheora-dev liblua5.4-dev
  libcairo2-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-apps zip appstream
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
