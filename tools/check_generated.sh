#!/usr/bin/env bash
# Reruns every generator of committed tables on a scratch copy of the tracked
# files, reading the generators' inputs from the repository (data/sources), and
# compares the copy with the committed files byte for byte. A difference means
# a table was edited by hand, or a generator or its data changed without the
# output being committed. Exit 0 when all agree, 1 otherwise.
# Usage: tools/check_generated.sh [BUILD_DIR]   (BUILD_DIR holds gen_corrections)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
scratch="$tmp/repo"
data="data/sources"  # relative: generators run in the scratch copy and record their input paths
mkdir "$scratch"
git -C "$root" ls-files -z | (cd "$root" && xargs -0 cp --parents -t "$scratch")

gen() {  # runs one generator in the scratch copy; its output only on failure
  if ! (cd "$scratch" && "$@") >"$scratch/.gen.log" 2>&1; then
    echo "check_generated: failed: $*" >&2
    cat "$scratch/.gen.log" >&2
    exit 1
  fi
}
gen python3 tools/gen_series.py "$data/astro"
gen python3 tools/gen_deltat.py "$data/astro/deltat"
gen python3 tools/gen_eras.py "$data/eras/eras.tsv"
gen "$build/gen_corrections" "$data/history"
gen python3 tools/gen_dreams.py "$data/classics/zhougong_jiemeng.txt"
gen python3 tools/gen_almanac_texts.py "$data/classics"
gen python3 tools/gen_meridian_flow.py "$data/classics/zhenjiu_dacheng_juan5_ziwu_liuzhu_najia.txt"
gen python3 tools/gen_day_table.py "$data/classics"
gen python3 tools/gen_phenology.py "$data/classics"
gen python3 tools/gen_activity_status.py "$data/classics"
gen bash tools/gen_places.sh "$data/places/dili.ini"
gen python3 tools/gen_zone_cities.py "$data/tz"
rm -f "$scratch/.gen.log"

# Every tracked file must be as committed; generators must write nothing else.
status=0
while IFS= read -r -d '' f; do
  if ! cmp -s "$root/$f" "$scratch/$f"; then
    echo "check_generated: $f differs from what its generator writes" >&2
    status=1
  fi
done < <(git -C "$root" ls-files -z)
extra="$(cd "$scratch" && find . -type f ! -path './.git/*' -newer "$scratch/tools" -print | sed 's#^\./##' | sort)"
for f in $extra; do
  if ! git -C "$root" ls-files --error-unmatch "$f" >/dev/null 2>&1; then
    echo "check_generated: a generator wrote $f, which is not committed" >&2
    status=1
  fi
done
if ((status == 0)); then echo "check_generated: every generated file reproduces byte for byte"; fi
exit $status
