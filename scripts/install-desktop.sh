#!/usr/bin/env bash
# Installs the screen saver from source for the current user, without root,
# or removes it again with --remove, which keeps the user's settings and word
# lists: the program folder ~/.local/share/pausenbrotvertauscher (the
# program, its icon, its locker starter and saver_pausenbrotvertauscher for
# xsecurelock; settings and word lists are made there), then what
# resources/install/pausenbrotvertauscher-desktop registers for it: a menu
# entry that opens the settings (/c), an autostart entry for the session's
# screen saver service, a saver entry in ~/.local/share/applications/
# screensavers and an entry first in the programs list of ~/.xscreensaver.
# The package's command pausenbrotvertauscher-desktop is the same script.
# Running it again installs anew over the same files. It builds the program
# first, unless --no-build installs what the build folder holds as it is.
#   usage: scripts/install-desktop.sh [--remove] [--build-dir DIR] [--no-build]
set -euo pipefail
cd "$(dirname "$0")/.."

remove=()
build=build
make=true
while [ $# -gt 0 ]; do
  case $1 in
    --remove) remove=(--remove) ;;
    --build-dir) build=$2; shift ;;
    --no-build) make=false ;;
    *) echo "usage: $0 [--remove] [--build-dir DIR] [--no-build]" >&2; exit 2 ;;
  esac
  shift
done

folder=${XDG_DATA_HOME:-$HOME/.local/share}/pausenbrotvertauscher
if [ ${#remove[@]} -eq 0 ]; then
  if ! $make; then
    [ -f "$build/pausenbrotvertauscher" ] || { echo "$build holds no program: build it first" >&2; exit 1; }
  elif [ -f "$build/build.ninja" ]; then
    cmake --build "$build" --target programs >/dev/null
  else
    bash scripts/build.sh "$build" --target programs
  fi
  cmake --install "$build" --prefix "$folder" >/dev/null
fi
exec bash resources/install/pausenbrotvertauscher-desktop --folder "$folder" "${remove[@]}"
