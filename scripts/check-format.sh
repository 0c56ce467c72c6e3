#!/usr/bin/env bash
# Checks that the C++ sources (src/ and tests/, *.h and *.cpp) are laid out as
# .clang-format says; lists the files that are not and fails.
# Usage: scripts/check-format.sh [clang-format program, default clang-format]
# To lay them out: git ls-files 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' | xargs clang-format -i
# Another major version of clang-format may lay out some lines differently:
# this one is Debian's (scripts/install-deps.sh installs it).
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=${1:-clang-format}
command -v "$formatter" >/dev/null || { echo "no $formatter (scripts/install-deps.sh installs it)" >&2; exit 1; }

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp')
else
  mapfile -t files < <(find src tests -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
fi

unformatted=()
for f in "${files[@]}"; do
  "$formatter" --dry-run --Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if ((${#unformatted[@]})); then
  echo "Not laid out as .clang-format says (${#unformatted[@]} of ${#files[@]} files):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  echo "Lay them out with: $formatter -i <file>..." >&2
  exit 1
fi
echo "format: ${#files[@]} files as .clang-format says"
