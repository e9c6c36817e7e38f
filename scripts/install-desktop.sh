#!/usr/bin/env bash
# Installs the screen saver for the current user, without root, or removes it
# again with --remove, which keeps the user's settings and word lists:
#   - the program folder ~/.local/share/pausenbrotvertauscher (the program,
#     its icon and its locker starter; settings and word lists are made there);
#   - a desktop entry "Pausenbrotvertauscher" that opens the settings (/c);
#   - an autostart entry that starts xss-lock (or xautolock) with the program
#     as the screen saver at the next login.
# Running it again installs anew over the same files. It builds the program
# first, unless --no-build installs what the build folder holds as it is.
#   usage: scripts/install-desktop.sh [--remove] [--build-dir DIR] [--no-build]
set -euo pipefail
cd "$(dirname "$0")/.."

remove=false
build=build
make=true
while [ $# -gt 0 ]; do
  case $1 in
    --remove) remove=true ;;
    --build-dir) build=$2; shift ;;
    --no-build) make=false ;;
    *) echo "usage: $0 [--remove] [--build-dir DIR] [--no-build]" >&2; exit 2 ;;
  esac
  shift
done

data=${XDG_DATA_HOME:-$HOME/.local/share}
config=${XDG_CONFIG_HOME:-$HOME/.config}
folder=$data/pausenbrotvertauscher
menu_entry=$data/applications/pausenbrotvertauscher.desktop
autostart_entry=$config/autostart/pausenbrotvertauscher-locker.desktop
installed=(pausenbrotvertauscher pausenbrotvertauscher.svg pausenbrotvertauscher-locker)

if $remove; then
  for file in "${installed[@]}"; do rm -f "$folder/$file"; done
  rm -f "$menu_entry" "$autostart_entry"
  # What is left are the user's settings and word lists; an empty folder goes.
  rmdir "$folder" 2>/dev/null || true
  rmdir "$data/applications" "$config/autostart" 2>/dev/null || true
  if [ -d "$folder" ]; then
    echo "Removed. Your settings and word lists stay in $folder."
  else
    echo "Removed."
  fi
  echo "A screen saver service started at login runs until you log out."
  exit 0
fi

if ! $make; then
  [ -f "$build/pausenbrotvertauscher" ] || { echo "$build holds no program: build it first" >&2; exit 1; }
elif [ -f "$build/build.ninja" ]; then
  cmake --build "$build" --target pausenbrotvertauscher >/dev/null
else
  bash scripts/build.sh "$build" --target pausenbrotvertauscher
fi
cmake --install "$build" --prefix "$folder" >/dev/null

# A desktop entry's Exec quotes an argument with blanks in double quotes, in
# which ", `, $ and \ take a backslash; then, as in every value, so does each
# backslash once more, and % is written %%.
exec_argument() {
  local s=$1
  s=${s//\\/\\\\}; s=${s//\"/\\\"}; s=${s//\`/\\\`}; s=${s//\$/\\\$}
  s="\"$s\""
  s=${s//\\/\\\\}; s=${s//%/%%}
  printf '%s' "$s"
}
string_value() {
  local s=$1
  printf '%s' "${s//\\/\\\\}"
}

mkdir -p "$(dirname "$menu_entry")" "$(dirname "$autostart_entry")"
cat >"$menu_entry" <<ENTRY
[Desktop Entry]
Type=Application
Name=Pausenbrotvertauscher
GenericName=Bildschirmschoner
Comment=Einstellungen des Bildschirmschoners: Wortliste, Schriftart, Datenquellen
Exec=$(exec_argument "$folder/pausenbrotvertauscher") /c
Icon=$(string_value "$folder/pausenbrotvertauscher.svg")
Terminal=false
Categories=Settings;DesktopSettings;
ENTRY
cat >"$autostart_entry" <<ENTRY
[Desktop Entry]
Type=Application
Name=Pausenbrotvertauscher Bildschirmschoner-Dienst
Comment=Startet den Bildschirmschoner, wenn die Sitzung ruht
Exec=$(exec_argument "$folder/pausenbrotvertauscher-locker")
Icon=$(string_value "$folder/pausenbrotvertauscher.svg")
Terminal=false
NoDisplay=true
ENTRY

echo "Installed in $folder."
echo "The settings are in your menu as \"Pausenbrotvertauscher\"; the screen saver starts after your next login."
if ! command -v xss-lock >/dev/null && ! command -v xautolock >/dev/null; then
  echo "Neither xss-lock nor xautolock is installed: install one, for example: sudo apt-get install xss-lock" >&2
fi
