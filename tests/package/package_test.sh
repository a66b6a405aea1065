#!/usr/bin/env bash
# The Debian packages as a user gets them: the source package and the binary
# packages kesu and kesu-cli built by scripts/package, checked with lintian,
# desktop-file-validate and appstreamcli, unpacked into temporary roots and run
# from there with an empty HOME: kesu-cli on its own (no Qt), then both as
# installed together, with the package's own autopkgtests. The programs must
# find their data in the unpacked tree and write nothing but their settings
# under HOME's configuration folder. Last, a second build under another time
# zone, umask and locale must give the same packages byte for byte.
# Usage: tests/package/package_test.sh [DIR]  (given a folder with the output
# of scripts/package, that is tested instead of building anew, and the second
# build is left out)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
fail() { echo "FAIL: $*"; exit 1; }

work="$(mktemp -d)"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
# Both builds share a compiler cache, so the second costs little: the
# developer's, or one of this run's own; the locale, which differs between
# them, does not change what the compiler makes.
if command -v ccache >/dev/null; then
  export CCACHE_DIR="${CCACHE_DIR:-$work/ccache}" CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}locale"
fi

if (($# == 1)); then
  out="$(realpath "$1")"
else
  (umask 0022 && LC_ALL=C.UTF-8 TZ=UTC "$root/scripts/package" >/dev/null)
  out="$work/first"
  mkdir "$out"
  cp -p "$root"/build-deb/*.{dsc,tar.xz,deb,buildinfo,changes} "$out/"
fi
one() {
  local found=("$out"/$1)
  ((${#found[@]} == 1)) && [[ -f ${found[0]} ]] || fail "expected one $1 in $out, found ${found[*]}"
  echo "${found[0]}"
}
gui="$(one 'kesu_*.deb')" cli="$(one 'kesu-cli_*.deb')" dsc="$(one '*.dsc')" changes="$(one '*.changes')"
version="$(dpkg-deb -f "$gui" Version)"
for deb in "$cli" "$gui"; do
  echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
  echo "  depends: $(dpkg-deb -f "$deb" Depends)"
done

# kesu-cli needs no Qt; kesu needs kesu-cli of its own version and recommends
# xdg-utils, through which the knowledge help opens in the browser.
dpkg-deb -f "$cli" Depends | grep -qi 'qt' && fail "kesu-cli depends on Qt: $(dpkg-deb -f "$cli" Depends)"
dpkg-deb -f "$gui" Depends | grep -qF "kesu-cli (= $version)" || fail "kesu does not depend on kesu-cli (= $version)"
dpkg-deb -f "$gui" Recommends | grep -qw 'xdg-utils' || fail "kesu does not recommend xdg-utils"

# lintian on the source and binary packages: no error; every warning and note
# is one the README lists and justifies.
lintian_out="$(lintian --fail-on error --display-level '>=info' "$changes" 2>/dev/null)" || {
  echo "$lintian_out"
  fail "lintian"
}
echo "lintian: ${lintian_out:-(nothing)}"
while read -r tag; do
  [[ -z $tag ]] && continue
  grep -qF -- "\`$tag\`" "$root/README.md" || fail "lintian tag $tag is not justified in README.md"
done < <(sed -n 's/^[WI]: [^:]*: \([^ ]*\).*/\1/p' <<<"$lintian_out" | sort -u)
# The source package's one override holds only while the knowledge help's long
# lines are plain paragraphs of prose, as written by hand.
dpkg-source --no-check -x "$dsc" "$work/source" >/dev/null
long="$(LC_ALL=C awk 'length($0) > 512 && !/^<p>[^<>]*<\/p>$/ {print FILENAME ":" FNR}' "$work/source/dat/kvzs.html")"
[[ -z $long ]] || fail "long lines in kvzs.html that are not plain paragraphs: $long"

# Runs with an empty home, its own temporary and runtime folders, and nothing
# else of this machine's environment.
home="$work/home" scratch="$work/tmp" runtime="$work/runtime"
mkdir -p "$home" "$scratch" "$runtime"
chmod 700 "$runtime"
run() {
  env -i PATH=/usr/bin:/bin HOME="$home" TMPDIR="$scratch" XDG_RUNTIME_DIR="$runtime" LANG=C.UTF-8 \
    QT_QPA_PLATFORM=offscreen "$@"
}
holds() {  # PACKAGE FILE...: the package holds these files
  local deb="$1" listing
  shift
  listing="$(dpkg-deb -c "$deb" | awk '{print $6}')"
  for f in "$@"; do
    grep -qxF "./$f" <<<"$listing" || fail "$(basename "$deb") lacks /$f"
  done
}
holds "$cli" usr/bin/kesu-cli usr/share/kesu/dat/dili.ini usr/share/man/man1/kesu-cli.1.gz \
  usr/share/bash-completion/completions/kesu-cli usr/share/doc/kesu-cli/copyright
holds "$gui" usr/bin/kesu usr/share/kesu/dat/kvzs.html usr/share/kesu/skins/Mx1.skn usr/share/man/man1/kesu.1.gz \
  usr/share/applications/kesu.desktop usr/share/doc/kesu/copyright usr/share/icons/hicolor/scalable/apps/kesu.svg

# kesu-cli alone: it finds the places file of its own package.
dpkg-deb -x "$cli" "$work/cli"
[[ "$(run "$work/cli/usr/bin/kesu-cli" --version)" == "kesu-cli $version" ]] || fail "kesu-cli --version"
day="$(run "$work/cli/usr/bin/kesu-cli" day "2025-01-29 10:30" --place 福州市)"
grep -qF "福建省福州市(119.3度)" <<<"$day" || fail "kesu-cli alone finds no place: $day"

# Both, as installed together.
tree="$work/root"
dpkg-deb -x "$cli" "$tree"
dpkg-deb -x "$gui" "$tree"
desktop-file-validate "$tree/usr/share/applications/kesu.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$tree"/usr/share/metainfo/*.metainfo.xml >/dev/null ||
  fail "appstreamcli: $(appstreamcli validate --no-net "$tree"/usr/share/metainfo/*.metainfo.xml)"
for size in 16 32 48 128 256; do
  icon="$tree/usr/share/icons/hicolor/${size}x$size/apps/kesu.png"
  [[ "$(file -b "$icon")" == "PNG image data, $size x $size,"* ]] || fail "icon $size: $(file -b "$icon")"
done
elsewhere="$( (dpkg-deb -c "$cli" && dpkg-deb -c "$gui") | awk '{print $6}' |
  grep -vx -e './' -e './usr/' -e './usr/bin/.*' -e './usr/share/.*' || true)"
[[ -z "$elsewhere" ]] || fail "files outside /usr/bin and /usr/share: $elsewhere"

listing() { (cd "$1" && find . -printf '%p %s %T@ %m\n' | sort); }
tree_before="$(listing "$tree")"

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

# The autopkgtests of the source package, run against the unpacked tree (the
# programs found on PATH as when installed; xvfb-run for the window).
for t in $(sed -n 's/^Tests: *//p' "$work/source/debian/tests/control"); do
  mkdir "$work/adt-$t"
  env -i PATH="$tree/usr/bin:/usr/bin:/bin" LANG=C.UTF-8 AUTOPKGTEST_TMP="$work/adt-$t" \
    sh "$work/source/debian/tests/$t" >"$work/adt-$t.log" 2>&1 || fail "autopkgtest $t: $(cat "$work/adt-$t.log")"
  echo "autopkgtest $t: $(tail -n 1 "$work/adt-$t.log")"
done

# Reproducible: a second build in another time zone, umask and locale, without
# running the tests again, gives the same files.
if (($# == 0)); then
  (umask 0002 && LC_ALL=C TZ=Pacific/Kiritimati DEB_BUILD_OPTIONS=nocheck "$root/scripts/package" >/dev/null)
  for first in "$out"/*.deb; do
    second="$root/build-deb/$(basename "$first")"
    [[ -f $second ]] || fail "the second build made no $(basename "$first")"
    cmp -s "$first" "$second" && continue
    if command -v diffoscope >/dev/null; then
      fail "two builds differ in $(basename "$first"): $(diffoscope --text - "$first" "$second" | head -60)"
    fi
    for side in first second; do
      mkdir -p "$work/cmp/$side"
      dpkg-deb -R "${!side}" "$work/cmp/$side/$(basename "$first")"
    done
    fail "two builds differ in $(basename "$first"): $(diff -rq "$work/cmp/first" "$work/cmp/second" | head -20)"
  done
  echo "reproducible: $(ls "$out"/*.deb | wc -l) packages byte for byte the same in two builds"
fi
echo "package: ok"
