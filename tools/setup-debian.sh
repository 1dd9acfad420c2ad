#!/usr/bin/env bash
# Installs what the build, the game and the tests need on Debian, as root or through sudo.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pkgs=(build-essential cmake pkg-config python3 libgtest-dev libgmock-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev
  libpng-dev libjpeg-dev libmpg123-dev libvorbis-dev
  libcli11-dev fonts-lato xdg-utils desktop-file-utils appstream
  xvfb openbox xdotool x11-utils x11-apps libgl1-mesa-dri)
if [ -f "$here/asset-packages.txt" ]; then
  while read -r p; do [ -n "$p" ] && [ "${p:0:1}" != "#" ] && pkgs+=("$p"); done <"$here/asset-packages.txt"
fi
# npm fetches the emoji vectors the stand-in pictures are drawn from; Debian's only where
# there is none on PATH.
command -v npm >/dev/null || pkgs+=(npm)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}"
