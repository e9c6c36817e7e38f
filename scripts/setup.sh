#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need; only
# those missing. Works as root or through sudo.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev
  libfontconfig-dev libjpeg62-turbo-dev libxcb1-dev
  libgtest-dev
  fonts-dejavu-core fonts-liberation2 fonts-opensymbol
  xvfb xauth xdotool xclip imagemagick x11-utils x11-xserver-utils util-linux
  openbox xss-lock xautolock desktop-file-utils xscreensaver xscreensaver-data-extra xsecurelock
  sway swaybg swayidle grim wtype xwayland qt6-wayland libwayland-dev
  kwin-wayland mutter gnome-shell plasma-wayland-protocols
  at-spi2-core python3-pyatspi
  clang-14 libclang-rt-14-dev llvm-14
  gdb acl attr
  dpkg-dev debhelper fakeroot lintian autopkgtest appstream man-db mate-screensaver dbus dconf-service dconf-cli
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
