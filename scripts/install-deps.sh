#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need; quiet and
# quick when everything is already there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config
  qtbase5-dev qtbase5-dev-tools libqt5sql5-sqlite libqt5serialport5-dev
  libqt5webkit5-dev qtdeclarative5-dev qttools5-dev qttools5-dev-tools
  libzip-dev zlib1g-dev libcurl4-openssl-dev libssl-dev libieee1284-3-dev
  sqlite3 libsqlite3-dev openssl xvfb unzip zip zbar-tools
  cups-daemon cups-client libcups2-dev poppler-utils python3-pyftpdlib
  x11-xserver-utils faketime hsetroot xdotool xinit procps
  qml-module-qtquick2 qml-module-qtquick-xmllistmodel fonts-paratype fonts-roboto-unhinted
  # The skins name Arial: Liberation Sans has its metrics, so texts fit as drawn.
  fonts-liberation2
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
