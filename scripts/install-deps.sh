#!/usr/bin/env bash
# Installs what building, running and testing Tamvex needs on Debian 12.
# Quick when everything is present: apt-get runs only for missing packages.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools qt6-webchannel-dev
  libqt6opengl6-dev libgl-dev libglx-dev libegl-dev libvulkan-dev libxkbcommon-dev libxcb1-dev
  libqt6svg6 qt6-image-formats-plugins
  libcurl4-openssl-dev libicu-dev libhunspell-dev hunspell-en-us hunspell
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  python3 python3-pyftpdlib python3-tinycss2 poppler-utils tidy libxslt1-dev imagemagick nodejs
  libjs-bootstrap5 node-normalize.css libxml2-utils
  vsftpd lftp curl
  xvfb xauth xdotool fonts-dejavu-core fonts-liberation
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
