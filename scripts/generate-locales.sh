#!/usr/bin/env bash
# Generates the two locales the end-to-end tests give Vorlen: under Wine a
# program takes its display language from its locale, and only a locale the
# system has generated counts. Run as root (install-deps.sh calls it).
set -euo pipefail

wanted=(ja_JP.UTF-8 en_US.UTF-8)
gen=/etc/locale.gen

have() { locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/' | grep -qx "$(echo "$1" | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')"; }

missing=()
for l in "${wanted[@]}"; do have "$l" || missing+=("$l"); done
((${#missing[@]})) || exit 0

sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
for l in "${missing[@]}"; do
  # Uncommented in locale.gen, so that a later locale-gen keeps it.
  if grep -qx "# *$l UTF-8" "$gen"; then
    "${sudo_cmd[@]}" sed -i "s/^# *$l UTF-8\$/$l UTF-8/" "$gen"
  elif ! grep -qx "$l UTF-8" "$gen"; then
    echo "$l UTF-8" | "${sudo_cmd[@]}" tee -a "$gen" >/dev/null
  fi
done
"${sudo_cmd[@]}" locale-gen --keep-existing
