#!/usr/bin/env bash
# Makes the per-user installer from packaging/vorlen.wxs with wixl:
#   scripts/make-msi.sh STAGE_DIR VERSION OUT.msi
# STAGE_DIR holds the portable zip's files: Vorlen.exe and the files beside it
# (help pages, README.txt, LICENSE), which all go into the install folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
stage="$(cd "$1" && pwd)" version="$2" out="$3"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fragment="$work/shipped_files.wxs"
{
  echo '<?xml version="1.0" encoding="utf-8"?>'
  echo '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi"><Fragment>'
  echo '<DirectoryRef Id="INSTALLFOLDER">'
  # One component per file, its key path in HKCU as a per-user component's must be.
  n=0
  while IFS= read -r name; do
    n=$((n + 1))
    echo "<Component Id=\"Shipped$n\" Guid=\"*\" Win64=\"yes\">"
    echo "<File Id=\"Shipped$n\" Name=\"$name\" Source=\"${stage#/}/$name\"/>"
    echo "<RegistryValue Root=\"HKCU\" Key=\"Software\\Vorlen\\Installer\" Name=\"$name\" Type=\"integer\" Value=\"1\" KeyPath=\"yes\"/>"
    echo '</Component>'
  done < <(cd "$stage" && find . -maxdepth 1 -type f ! -name Vorlen.exe -printf '%f\n' | LC_ALL=C sort)
  echo '</DirectoryRef><ComponentGroup Id="ShippedFiles">'
  for i in $(seq "$n"); do echo "<ComponentRef Id=\"Shipped$i\"/>"; done
  echo '</ComponentGroup></Fragment></Wix>'
} > "$fragment"

# wixl takes the sources' paths as relative ones, from the folder it runs in.
out="$(realpath "$out")"
cd /
wixl --arch x64 -D Version="$version" -D StageDir="${stage#/}" -D IconFile="${root#/}/res/vorlen.ico" \
  -o "$out" "$root/packaging/vorlen.wxs" "$fragment"
# wixl writes no component conditions: the Run value's component is installed
# only while AUTOSTART is 1 (its default, "AUTOSTART=0" on msiexec's command line).
msibuild "$out" -q "UPDATE \`Component\` SET \`Condition\` = 'AUTOSTART = \"1\"' WHERE \`Component\` = 'StartAtSignIn'"
# wixl writes no RemoveFile rows with a folder property: the settings, the
# settings being saved and the restore journals (one per session, by the
# wildcard that RemoveFile takes, and the one of earlier versions; Wine's
# installer takes no wildcards) in each folder Vorlen may keep
# them, removed only when packaging/vorlen.wxs sets the folder's property
# (REMOVESETTINGS=1), and the folder itself when that leaves it empty.
rows=()
for folder in SETTINGSBESIDEPROGRAM ROAMINGSETTINGS LOCALJOURNAL; do
  for file in Vorlen.ini Vorlen.ini.new Vorlen.restore Vorlen.restore.new "Vorlen.*.restore" "Vorlen.*.restore.new" ""; do
    rows+=("INSERT INTO \`RemoveFile\` (\`FileKey\`, \`Component_\`, \`FileName\`, \`DirProperty\`, \`InstallMode\`) VALUES ('Forget${#rows[@]}', 'Program', '$file', '$folder', 2)")
  done
done
for row in "${rows[@]}"; do msibuild "$out" -q "$row"; done
