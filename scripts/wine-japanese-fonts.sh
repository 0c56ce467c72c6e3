#!/usr/bin/env bash
# Makes the Japanese texts of Vorlen readable in a Wine prefix: copies the IPA
# Gothic fonts (Debian's fonts-ipafont-gothic) and Wine's own fonts into the
# prefix, and maps the font names the program asks for to IPA Gothic.
# Usage: scripts/wine-japanese-fonts.sh WINEPREFIX   (the prefix must exist)
set -euo pipefail
export WINEPREFIX="$1" WINEDEBUG=-all

fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
cp -n /usr/share/fonts/opentype/ipafont-gothic/*.ttf "$fonts/" 2>/dev/null || true
cp -n /usr/share/wine/fonts/* "$fonts/" 2>/dev/null || true

key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
# The names go to Wine as UTF-8 command-line text.
while IFS='=' read -r name target; do
  LC_ALL=C.UTF-8 wine reg add "$key" /v "$name" /d "$target" /f >/dev/null 2>&1
done <<'MAP'
ＭＳ Ｐゴシック=IPAPGothic
ＭＳ ゴシック=IPAGothic
MS PGothic=IPAPGothic
MS Gothic=IPAGothic
MS UI Gothic=IPAPGothic
MAP
# Captions are drawn in bold Tahoma, which has no Japanese and no link to a
# font that has.
LC_ALL=C.UTF-8 wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
  /v 'Tahoma Bold' /t REG_MULTI_SZ /d 'ipagp.ttf,IPAPGothic' /f >/dev/null 2>&1
wineserver -w
