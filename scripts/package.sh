#!/usr/bin/env bash
# Builds the Debian source and binary packages from a clean copy of the source
# (the files git knows, and new ones it does not ignore: no build folder comes
# along) into OUT_DIR (default dist/): the upstream tarball made from that
# copy, the source package (.dsc, .debian.tar.xz), the program's package
# pausenbrotvertauscher_2.50-1_amd64.deb and its debug symbols, and the
# .buildinfo and .changes that a maintainer signs and uploads. The build runs
# the quick tests unless DEB_BUILD_OPTIONS holds nocheck. It installs what
# debian/control asks for the build first, where missing, and fails where
# lintian reports an error or a warning on the source or the binaries.
#   usage: scripts/package.sh [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
out=$(mkdir -p "${1:-dist}" && cd "${1:-dist}" && pwd)

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
# dpkg-buildpackage, debhelper and lintian, then the build dependencies.
tools=(dpkg-dev debhelper lintian fakeroot)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
fi
if ! dpkg-checkbuilddeps debian/control 2>/dev/null; then
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 build-dep -y -q --no-install-recommends "$source"
fi

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
copy=$work/pausenbrotvertauscher-2.50
mkdir -p "$copy"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' f; do
    [ -e "$f" ] || [ -L "$f" ] && printf '%s\0' "$f"
  done | tar -C "$source" --null -T - -cf - | tar -C "$copy" -xf -
else
  tar -C "$source" --exclude='./build*' --exclude=./dist -cf - . | tar -C "$copy" -xf -
fi

# The upstream tarball: the copy without its packaging, the same bytes from
# any folder, at any time, under any umask.
epoch=$(cd "$copy" && dpkg-parsechangelog -STimestamp)
tar -C "$work" --exclude=pausenbrotvertauscher-2.50/debian --sort=name --mtime="@$epoch" --owner=0 --group=0 \
  --numeric-owner --mode=u+rw,go+r,go-w,a+X -cf - pausenbrotvertauscher-2.50 | xz -9 >"$work/pausenbrotvertauscher_2.50.orig.tar.xz"

(cd "$copy" && DEB_BUILD_OPTIONS="parallel=2 ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc -j2)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
deb=pausenbrotvertauscher_2.50-1_$arch.deb
# The overrides, each with its reason, are in debian/*.lintian-overrides and
# debian/source/lintian-overrides.
lintian --fail-on error,warning --display-info "$work/pausenbrotvertauscher_2.50-1_$arch.changes"
for file in "$work"/pausenbrotvertauscher_2.50.orig.tar.xz "$work"/pausenbrotvertauscher_2.50-1.*  \
  "$work"/pausenbrotvertauscher_2.50-1_"$arch".* "$work"/pausenbrotvertauscher-dbgsym_2.50-1_"$arch".*deb; do
  if [ -e "$file" ]; then cp -- "$file" "$out/"; fi
done
echo "Built $out/$deb and the source package beside it"
