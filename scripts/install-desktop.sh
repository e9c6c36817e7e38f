#!/usr/bin/env bash
# Installs the screen saver for the current user, without root, or removes it
# again with --remove, which keeps the user's settings and word lists:
#   - the program folder ~/.local/share/pausenbrotvertauscher (the program,
#     its icon and its locker starter; settings and word lists are made there);
#   - a desktop entry "Pausenbrotvertauscher" that opens the settings (/c);
#   - an autostart entry that starts xss-lock (or xautolock) with the program
#     as the screen saver at the next login, or on a Wayland session swayidle
#     after five idle minutes; sway reads no autostart entries, so on Wayland
#     it also prints the line for ~/.config/sway/config;
#   - the program as a saver of the hosts that start savers in a window of
#     theirs (XSCREENSAVER_WINDOW, /s): an entry "Pausenbrotvertauscher" first
#     in the programs list of ~/.xscreensaver (the file as it was is kept as
#     ~/.xscreensaver.before-pausenbrotvertauscher), a saver entry for MATE's
#     and Cinnamon's screen savers, and saver_pausenbrotvertauscher in the
#     program folder for xsecurelock.
# Running it again installs anew over the same files; --remove takes back
# exactly what it added to ~/.xscreensaver and leaves the rest of it. It
# builds the program first, unless --no-build installs what the build folder
# holds as it is.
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
saver_entry=$data/applications/screensavers/pausenbrotvertauscher.desktop
xsecurelock_saver=$folder/saver_pausenbrotvertauscher
xscreensaver_file=$HOME/.xscreensaver
xscreensaver_copy=$HOME/.xscreensaver.before-pausenbrotvertauscher
xscreensaver_defaults=/etc/X11/app-defaults/XScreenSaver
installed=(pausenbrotvertauscher pausenbrotvertauscher.svg pausenbrotvertauscher-locker saver_pausenbrotvertauscher)

# XScreenSaver hands a saver's command to /bin/sh; single quotes hold every
# byte but the single quote, which goes in double quotes. No backslash is
# written, since the resource file would read it as an escape.
shell_quoted() {
  local q="'\"'\"'"
  printf "'%s'" "${1//\'/$q}"
}

# The saver's command: a path of plain characters as it is, so that
# xscreensaver-settings finds the program and does not call it missing.
xscreensaver_command() {
  local program=$folder/pausenbrotvertauscher
  case $program in
    *[!A-Za-z0-9_./+,:@=-]*) printf '%s /s' "$(shell_quoted "$program")" ;;
    *) printf '%s /s' "$program" ;;
  esac
}

# Our entry in the programs list, without the backslash that continues the
# list on the next line: the name the settings show, the command, and the
# resource file's line break.
xscreensaver_entry() {
  printf '  "Pausenbrotvertauscher"  %s  \\n' "$(xscreensaver_command)"
}

# The system's list of savers as it stands after *programs: in the
# app-defaults, up to its last line (the first without a continuation).
xscreensaver_default_list() {
  [ -r "$xscreensaver_defaults" ] || return 0
  LC_ALL=C awk '/^\*programs:/ { on = 1; next } on { print; if ($0 !~ /\\\r?$/) exit }' "$xscreensaver_defaults"
}

# The file the install makes where there was none: our entry (when given)
# and then the system's list. So --remove can tell that the file holds still
# just that.
xscreensaver_made() {
  printf '# XScreenSaver settings: xscreensaver-settings adds yours here.\n'
  printf 'programs:\\\n'
  [ $# -eq 0 ] || printf '%s\\\n' "$1"
  xscreensaver_default_list
  printf '\n'
}
# The same list, put at the end of a file that had none.
xscreensaver_appended() {
  printf '\nprograms:\\\n'
  [ $# -eq 0 ] || printf '%s\\\n' "$1"
  xscreensaver_default_list
  printf '\n'
}

# Replaces a file's content, through a copy beside it that keeps its mode;
# a link is followed, so that the file it names changes.
replace_content() {
  local target tmp
  target=$(readlink -f -- "$1")
  tmp="$target.pausenbrotvertauscher-new"
  cp -p -- "$target" "$tmp"
  cat >"$tmp"
  mv -f -- "$tmp" "$target"
}

# Where the programs resource begins: "OFFSET KIND", OFFSET the byte after the
# colon, or after the line when KIND is "line" (the list starts on the next
# line); KIND "same" when the first entry stands on the resource's line, and
# "empty" when the resource has no entry. Nothing when there is no such
# resource.
xscreensaver_programs_at() {
  LC_ALL=C awk '
    BEGIN { offset = 0 }
    match($0, /^[ \t]*(\*|XScreenSaver[.*])?programs[ \t]*:/) {
      rest = substr($0, RLENGTH + 1)
      if (rest ~ /^[ \t]*\\\r?$/) print offset + length($0) + 1, "line"
      else if (rest ~ /^[ \t\r]*$/) print offset + RLENGTH, "empty"
      else print offset + RLENGTH, "same"
      exit
    }
    { offset += length($0) + 1 }' "$1"
}

# The file without our entry: its own line, or the entry and its line break
# where it was put on the resource's line. An entry that xscreensaver-settings
# wrote anew is ours too: turned off, spaced its own way, or broken into
# lines with backslashes.
xscreensaver_without_entry() {
  ENTRY=$(xscreensaver_entry) COMMAND="$(xscreensaver_command)" LC_ALL=C awk '
    function spaced(t) { gsub(/\\\r?\n[ \t]*/, " ", t); gsub(/[ \t]+/, " ", t); return t }
    function ours(text,   command) {
      text = spaced(text); command = spaced(ENVIRON["COMMAND"])
      if (!sub(/^ ?(- ?)?([A-Za-z0-9_]+: ?)?"Pausenbrotvertauscher" ?/, "", text)) return 0
      if (index(text, command) != 1) return 0
      return substr(text, length(command) + 1) ~ /^ ?\\n\\?\r?$/
    }
    BEGIN { entry = ENVIRON["ENTRY"] }
    { lines[++n] = $0 }
    END {
      inlist = 0
      for (i = 1; i <= n; i++) {
        line = lines[i]
        if (!inlist && match(line, /^[ \t]*(\*|XScreenSaver[.*])?programs[ \t]*:/)) {
          head = substr(line, 1, RLENGTH); rest = substr(line, RLENGTH + 1)
          if (rest == entry "\\" && i < n) { lines[i + 1] = head lines[i + 1]; continue }
          if (index(rest, entry) == 1) line = head substr(rest, length(entry) + 1)
          print line
          inlist = line ~ /\\\r?$/
          continue
        }
        if (!inlist) { print line; continue }
        # One entry: its lines go on while one ends in a backslash that
        # does not end the entry as well.
        text = line
        for (j = i; j < n && lines[j] ~ /\\\r?$/ && lines[j] !~ /\\n\\\r?$/; ) text = text "\n" lines[++j]
        if (!ours(text))
          for (k = i; k <= j; k++) print lines[k]
        inlist = lines[j] ~ /\\\r?$/
        i = j
      }
    }' "$1"
}

# A file whose last line has no line break keeps it that way.
without_added_break() {
  if [ -s "$2" ] && [ "$(tail -c1 -- "$2" | od -An -c | tr -d ' ')" != '\n' ]; then
    head -c -1 -- "$1"
  else
    cat -- "$1"
  fi
}

# The file without our entry, as it was byte for byte where nothing else
# changed it.
xscreensaver_file_without_entry() {
  xscreensaver_without_entry "$1" | without_added_break /dev/stdin "$1"
}

xscreensaver_register() {
  local at offset kind entry insert
  entry=$(xscreensaver_entry)
  if [ ! -e "$xscreensaver_file" ]; then
    xscreensaver_made "$entry" >"$xscreensaver_file"
    return
  fi
  # Installed before: the entry is there, and the copy is of the file before it.
  if ! cmp -s <(xscreensaver_file_without_entry "$xscreensaver_file") "$xscreensaver_file"; then
    return
  fi
  cp -p -- "$xscreensaver_file" "$xscreensaver_copy"
  at=$(xscreensaver_programs_at "$xscreensaver_file")
  if [ -z "$at" ]; then
    # Without a list of its own the file shows the system's: ours and theirs.
    { cat -- "$xscreensaver_file"; xscreensaver_appended "$entry"; } | replace_content "$xscreensaver_file"
    return
  fi
  offset=${at% *}; kind=${at#* }
  case $kind in
    empty) insert=$entry ;;
    *) insert=$entry$'\\\n' ;;
  esac
  { head -c "$offset" -- "$xscreensaver_file"; printf '%s' "$insert"
    tail -c +"$((offset + 1))" -- "$xscreensaver_file"; } | replace_content "$xscreensaver_file"
}

xscreensaver_unregister() {
  local without size
  if [ -f "$xscreensaver_file" ]; then
    without=$(mktemp)
    xscreensaver_file_without_entry "$xscreensaver_file" >"$without"
    size=$(xscreensaver_appended | wc -c)
    if [ ! -e "$xscreensaver_copy" ] && cmp -s "$without" <(xscreensaver_made); then
      # The install made the file, and nothing has been set in it since.
      rm -f -- "$xscreensaver_file"
    elif [ -e "$xscreensaver_copy" ] && [ -z "$(xscreensaver_programs_at "$xscreensaver_copy")" ] &&
         cmp -s <(tail -c "$size" -- "$without") <(xscreensaver_appended); then
      # The list that the install added at the end goes again.
      head -c -"$size" -- "$without" | replace_content "$xscreensaver_file"
    elif ! cmp -s "$without" "$xscreensaver_file"; then
      replace_content "$xscreensaver_file" <"$without"
    fi
    rm -f -- "$without"
  fi
  rm -f -- "$xscreensaver_copy"
}

wayland_session() {
  [ -n "${WAYLAND_DISPLAY:-}" ] || [ "${XDG_SESSION_TYPE:-}" = wayland ]
}

# The line that starts swayidle from sway's config, which hands it to a
# shell; swayidle hands the program's command to a shell once more.
sway_line() {
  local command
  case $1 in
    *[!A-Za-z0-9_./+,:@=-]*) command="$(shell_quoted "$1") /s" ;;
    *) command="$1 /s" ;;
  esac
  printf 'exec swayidle -w timeout 300 %s' "$(shell_quoted "$command")"
}
sway_config=$config/sway/config

if $remove; then
  for file in "${installed[@]}"; do rm -f "$folder/$file"; done
  rm -f "$menu_entry" "$autostart_entry" "$saver_entry"
  xscreensaver_unregister
  # What is left are the user's settings and word lists; an empty folder goes.
  rmdir "$folder" 2>/dev/null || true
  rmdir "$(dirname "$saver_entry")" 2>/dev/null || true
  rmdir "$data/applications" "$config/autostart" 2>/dev/null || true
  if [ -d "$folder" ]; then
    echo "Removed. Your settings and word lists stay in $folder."
  else
    echo "Removed."
  fi
  echo "A screen saver service started at login runs until you log out."
  if [ -f "$sway_config" ] && grep -qF -- "$(sway_line "$folder/pausenbrotvertauscher")" "$sway_config"; then
    echo "Take this line out of $sway_config: $(sway_line "$folder/pausenbrotvertauscher")"
  fi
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

mkdir -p "$(dirname "$menu_entry")" "$(dirname "$autostart_entry")" "$(dirname "$saver_entry")"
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
# MATE's and Cinnamon's screen savers list the entries of this folder and start
# the one chosen with XSCREENSAVER_WINDOW naming their window. Menus elsewhere
# leave it out: it would start the show, not the settings.
cat >"$saver_entry" <<ENTRY
[Desktop Entry]
Type=Application
Name=Pausenbrotvertauscher
Comment=Vertauscht Wörter in bunten Schriften auf dem Bildschirm
TryExec=$(string_value "$folder/pausenbrotvertauscher")
Exec=$(exec_argument "$folder/pausenbrotvertauscher") /s
Icon=$(string_value "$folder/pausenbrotvertauscher.svg")
Terminal=false
StartupNotify=false
Categories=Screensaver;
OnlyShowIn=MATE;X-Cinnamon;
ENTRY

# The resource file takes no backslash or line break in a command.
xscreensaver_registered=false
case $folder in
  *\\*|*$'\n'*) echo "XScreenSaver cannot start a program whose path holds a backslash or a line break: not added to ~/.xscreensaver." >&2 ;;
  *) xscreensaver_register; xscreensaver_registered=true ;;
esac

echo "Installed in $folder."
echo "The settings are in your menu as \"Pausenbrotvertauscher\"; the screen saver starts after your next login."
echo "To choose it in a screen saver host instead:"
if $xscreensaver_registered; then
  echo "  XScreenSaver: in xscreensaver-settings, set Mode to \"Only One Screen Saver\" and choose \"Pausenbrotvertauscher\", the first in the list."
fi
echo "  MATE or Cinnamon: choose \"Pausenbrotvertauscher\" in the screen saver settings."
echo "  xsecurelock: XSECURELOCK_SAVER=$(shell_quoted "$xsecurelock_saver") xsecurelock"
if wayland_session; then
  echo "On Wayland the autostart entry starts swayidle, which starts the screen saver after five idle minutes."
  echo "sway reads no autostart entries: add this line to $sway_config instead:"
  echo "  $(sway_line "$folder/pausenbrotvertauscher")"
  if ! command -v swayidle >/dev/null; then
    echo "swayidle is not installed: install it, for example: sudo apt-get install swayidle" >&2
  fi
elif ! command -v xss-lock >/dev/null && ! command -v xautolock >/dev/null; then
  echo "Neither xss-lock nor xautolock is installed: install one, for example: sudo apt-get install xss-lock" >&2
fi
