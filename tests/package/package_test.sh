#!/usr/bin/env bash
# The Debian package as a user gets it: built by scripts/package, checked with
# lintian, desktop-file-validate and appstreamcli, unpacked into a temporary
# root and run from there with an empty HOME. The programs must find their
# data in the unpacked tree and write nothing but their settings under HOME's
# configuration folder.
# Usage: tests/package/package_test.sh [PACKAGE.deb]  (given one, it is tested
# instead of building the package anew)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
fail() { echo "FAIL: $*"; exit 1; }

if (($# == 1)); then
  deb="$(realpath "$1")"
else
  "$root/scripts/package" >/dev/null
  debs=("$root"/build-deb/kesu_*.deb)
  ((${#debs[@]} == 1)) || fail "expected one package, found ${debs[*]}"
  deb="${debs[0]}"
fi
version="$(dpkg-deb -f "$deb" Version)"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "depends: $(dpkg-deb -f "$deb" Depends)"

# lintian: no error; every warning and note is one the README lists and justifies.
lintian_out="$(lintian --fail-on error --display-level '>=info' "$deb" 2>/dev/null)" || { echo "$lintian_out"; fail "lintian"; }
echo "lintian: ${lintian_out:-(nothing)}"
while read -r tag; do
  [[ -z $tag ]] && continue
  grep -qF -- "\`$tag\`" "$root/README.md" || fail "lintian tag $tag is not justified in README.md"
done < <(sed -n 's/^[WI]: [^ ]*: \([^ ]*\).*/\1/p' <<<"$lintian_out" | sort -u)

work="$(mktemp -d)"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
tree="$work/root"
dpkg-deb -x "$deb" "$tree"
desktop-file-validate "$tree/usr/share/applications/kesu.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$tree"/usr/share/metainfo/*.metainfo.xml >/dev/null ||
  fail "appstreamcli: $(appstreamcli validate --no-net "$tree"/usr/share/metainfo/*.metainfo.xml)"

# What the package holds, in the installed places.
for f in usr/bin/kesu usr/bin/kesu-cli usr/share/kesu/dat/dili.ini usr/share/kesu/dat/kvzs.html \
  usr/share/kesu/skins/Mx1.skn usr/share/man/man1/kesu.1.gz usr/share/man/man1/kesu-cli.1.gz \
  usr/share/bash-completion/completions/kesu-cli usr/share/doc/kesu/copyright \
  usr/share/icons/hicolor/scalable/apps/kesu.svg; do
  [[ -f "$tree/$f" ]] || fail "the package lacks /$f"
done
for size in 16 32 48 128 256; do
  icon="$tree/usr/share/icons/hicolor/${size}x$size/apps/kesu.png"
  [[ "$(file -b "$icon")" == "PNG image data, $size x $size,"* ]] || fail "icon $size: $(file -b "$icon")"
done
elsewhere="$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -vx -e './' -e './usr/' -e './usr/bin/.*' -e './usr/share/.*' || true)"
[[ -z "$elsewhere" ]] || fail "files outside /usr/bin and /usr/share: $elsewhere"

# Runs with an empty home, its own temporary and runtime folders, and nothing
# else of this machine's environment.
home="$work/home" scratch="$work/tmp" runtime="$work/runtime"
mkdir -p "$home" "$scratch" "$runtime"
chmod 700 "$runtime"
run() {
  env -i PATH=/usr/bin:/bin HOME="$home" TMPDIR="$scratch" XDG_RUNTIME_DIR="$runtime" LANG=C.UTF-8 \
    QT_QPA_PLATFORM=offscreen "$@"
}
listing() { (cd "$1" && find . -printf '%p %s %T@ %m\n' | sort); }
tree_before="$(listing "$tree")"

[[ "$(run "$tree/usr/bin/kesu-cli" --version)" == "kesu-cli $version" ]] || fail "kesu-cli --version"
[[ "$(run "$tree/usr/bin/kesu" --version 2>/dev/null)" == "kesu $version" ]] || fail "kesu --version"
day="$(run "$tree/usr/bin/kesu-cli" day "2025-01-29 10:30")"
grep -qF "二○二五年正月初一" <<<"$day" || fail "kesu-cli day: $day"
found="$(run "$tree/usr/bin/kesu-cli" search --year 2025 --person 30 --events "嫁娶")"
grep -qF "正月初九 丙午日 (2025年2月6日)(宜嫁娶)" <<<"$found" || fail "kesu-cli search: $found"
[[ -z "$(ls -A "$home")" ]] || fail "kesu-cli wrote into HOME: $(cd "$home" && find .)"

run "$tree/usr/bin/kesu" --screenshot "$work/day.png" --at "2025-01-29 10:30" 2>/dev/null
[[ "$(file -b "$work/day.png")" == "PNG image data, "* ]] || fail "kesu --screenshot wrote no picture"

# The window finds the places file and the skins in the unpacked tree: with a
# place and a skin chosen before, the picture differs from one taken without them.
mkdir -p "$home/.config/kesu"
printf '[winpos]\nsheng=1\nshi=0\n[window]\nskined=1\nskinname=青瓷\n' >"$home/.config/kesu/kesu.ini"
run "$tree/usr/bin/kesu" --screenshot "$work/beijing.png" --at "2025-01-29 10:30" 2>/dev/null
cp -a "$tree" "$work/bare"
rm -r "$work/bare/usr/share/kesu"
run "$work/bare/usr/bin/kesu" --screenshot "$work/nodata.png" --at "2025-01-29 10:30" 2>/dev/null
cmp -s "$work/beijing.png" "$work/nodata.png" && fail "the window shows the same without its data"
cmp -s "$work/beijing.png" "$work/day.png" && fail "the chosen place and skin do not show"

# Nothing written but under HOME's configuration folder: the tree as unpacked,
# the temporary and runtime folders empty, HOME holding only .config/kesu.
[[ "$(listing "$tree")" == "$tree_before" ]] || fail "the unpacked tree changed: $(diff <(echo "$tree_before") <(listing "$tree"))"
[[ -z "$(ls -A "$scratch" "$runtime" | grep -v ':$' | grep -v '^$')" ]] || fail "written outside HOME: $(ls -AR "$scratch" "$runtime")"
outside="$(cd "$home" && find . -mindepth 1 ! -path ./.config ! -path './.config/kesu' ! -path './.config/kesu/*')"
[[ -z "$outside" ]] || fail "written into HOME outside .config/kesu: $outside"
echo "package: ok"
