#!/usr/bin/env bash
# The repository stands alone: a clone of the committed tree, with nothing beside
# it, regenerates every generated table byte for byte from its own inputs, and no
# tracked file reads anything from outside the tree.
# Usage: tests/standalone_test.sh [BUILD_DIR]   (BUILD_DIR holds gen_corrections)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# A clone into an empty folder: no ../shared, no sibling of any kind.
git clone -q --no-hardlinks "$root" "$tmp/solo/kesu"
if [[ -n "$(ls -A "$tmp/solo" | grep -v '^kesu$')" ]]; then echo "standalone: the clone has company" >&2; exit 1; fi
"$tmp/solo/kesu/tools/check_generated.sh" "$build"

# Scripts and generators name no path outside the repository.
if git -C "$tmp/solo/kesu" grep -nE '\.\./shared|/work/shared' -- tools scripts tests .ci CMakeLists.txt debian packaging fuzz bench ':!tests/standalone_test.sh'; then
  echo "standalone: the lines above reach outside the repository" >&2
  exit 1
fi
echo "standalone: a clone with nothing beside it regenerates every table"
