#!/usr/bin/env bash
# Builds both programs and writes what a Windows user downloads to dist/:
#   Vorlen-<version>-win64.zip, Vorlen-<version>-win32.zip  the portable program:
#       Vorlen.exe, the help pages, README.txt, LICENSE
#   Vorlen-<version>-x64.msi   the per-user installer of the 64-bit program
#   SHA256SUMS                 the checksums of the three
# The version is the one of project() in CMakeLists.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
for preset in win64 win32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target Vorlen
done

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/win64/CMakeCache.txt)"
[[ -n "$version" ]] || { echo "no project version in build/win64/CMakeCache.txt" >&2; exit 1; }
# The files carry the time of the last commit, so that the same sources make
# the same zip.
stamp="$(git log -1 --format=%ct 2>/dev/null || echo 1767225600)"

rm -rf dist build/package
mkdir -p dist
for preset in win64 win32; do
  stage="build/package/$preset"
  # The program and every help page, as the CMake install rule lists them.
  cmake --install "build/$preset" --prefix "$stage" >/dev/null
  cp LICENSE "$stage/LICENSE"
  # Notepad of older Windows wants CRLF and the UTF-8 mark for the Japanese menu names.
  { printf '\xef\xbb\xbf'; sed 's/$/\r/' packaging/README.txt; } > "$stage/README.txt"
  find "$stage" -type f -exec touch -d "@$stamp" {} +
  (cd "$stage" && find . -type f -printf '%f\n' | LC_ALL=C sort | zip -q -X -D "../../../dist/Vorlen-$version-$preset.zip" -@)
done
scripts/make-msi.sh build/package/win64 "$version" "dist/Vorlen-$version-x64.msi"

(cd dist && sha256sum "Vorlen-$version-win64.zip" "Vorlen-$version-win32.zip" "Vorlen-$version-x64.msi" > SHA256SUMS)
echo "Packages of Vorlen $version in dist/:"
(cd dist && ls -l)
echo "Vorlen.exe: $(stat -c %s build/win64/Vorlen.exe) bytes (64-bit), $(stat -c %s build/win32/Vorlen.exe) bytes (32-bit)"
