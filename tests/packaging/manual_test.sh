#!/usr/bin/env bash
# The manual pages: groff reads them without a warning, every command and option
# of the programs' help is in them, no hand-written text describes a command the
# help no longer has, every exit status the help names is described, and the
# pages do not depend on the build machine (release date, Qt translations).
# Usage: manual_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source_dir="$2"
pages="$build/packaging"

fail() { echo "FAIL: $*"; exit 1; }

for page in kesu-cli kesu; do
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$pages/$page.1" 2>&1 >/dev/null)"
  [[ -z $warnings ]] || fail "$page.1: $warnings"
  "$build/packaging/kesu_manual" --strict "$source_dir/packaging/$page.1.in" "$pages/$page.help" /dev/null 0 2000-01-01 ||
    fail "$page.1.in has text for a command or option the help does not list"
done

# The pages are the same on every build machine: dated by the release, not the
# build, and kesu's help is the same whether or not Qt's translations are
# installed (here a qt.conf beside a link to kesu points Qt at none).
for page in kesu-cli kesu; do
  grep -qE '^\.TH [^ ]+ 1 "[0-9]{4}-[0-9]{2}-[0-9]{2}" ' "$pages/$page.1" || fail "$page.1 has no release date: $(grep '^\.TH' "$pages/$page.1")"
done
bare="$(mktemp -d "$build/manual_test.XXXXXX")"
trap 'rm -rf "$bare"' EXIT
ln "$build/kesu" "$bare/kesu" 2>/dev/null || cp "$build/kesu" "$bare/kesu"
printf '[Paths]\nPlugins=%s\nTranslations=%s\n' "$(qtpaths6 --query QT_INSTALL_PLUGINS)" "$bare/none" >"$bare/qt.conf"
untranslated="$(cd "$bare" && QT_QPA_PLATFORM=offscreen ./kesu --help 2>/dev/null | tail -n +2)"
[[ -n $untranslated && $untranslated == "$(tail -n +2 "$pages/kesu.help")" ]] ||
  fail "kesu --help differs without Qt's translations: $(diff <(echo "$untranslated") <(tail -n +2 "$pages/kesu.help"))"

text="$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$pages/kesu-cli.1" 2>/dev/null)"
commands="$(sed -n 's/^  kesu-cli \([^ ]*\).*/\1/p' "$pages/kesu-cli.help" | sort -u)"
[[ -n $commands ]] || fail "no commands in kesu-cli help"
for c in $commands; do
  grep -qE -- "^ +kesu-cli $c( |$)" <<<"$text" || fail "kesu-cli.1 lacks the command $c"
done
section="$(sed -n '/^EXIT STATUS/,/^[A-Z]/p' <<<"$text")"
for s in 0 $(grep -oi 'status [0-9]' "$pages/kesu-cli.help" | cut -d' ' -f2 | sort -u); do
  grep -qE "^ +$s +[A-Z]" <<<"$section" || fail "kesu-cli.1 does not describe exit status $s"
done

text="$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$pages/kesu.1" 2>/dev/null)"
for o in $(grep -o -- '--[a-z][a-z-]*' "$pages/kesu.help" | sort -u); do
  grep -qE -- "^ +(-[a-z], )?$o( |$)" <<<"$text" || fail "kesu.1 lacks the option $o"
done
echo "manual pages: ok"
