#!/usr/bin/env bash
# Fails when a program imports something that Windows 7 SP1 lacks, or asks for
# a later Windows in its header. The manifest names Windows 7 and 8.1, and a
# program that imports a single later function does not start there at all:
# such functions are looked up at run time (src/win32/platform/system_function.h).
# Usage: scripts/check-windows7-imports.sh program.exe...
set -euo pipefail

# Functions of the system libraries that came after Windows 7 SP1, or that it
# has only with an update (the DLL directory functions: KB2533623).
later_functions=(
  # user32: DPI per display and per thread (Windows 8.1 and 10)
  GetDpiForWindow GetDpiForSystem GetSystemDpiForProcess GetDpiFromDpiAwarenessContext
  AdjustWindowRectExForDpi GetSystemMetricsForDpi SystemParametersInfoForDpi
  SetProcessDpiAwarenessContext SetThreadDpiAwarenessContext GetThreadDpiAwarenessContext
  GetWindowDpiAwarenessContext GetAwarenessFromDpiAwarenessContext AreDpiAwarenessContextsEqual
  IsValidDpiAwarenessContext EnableNonClientDpiScaling SetDialogControlDpiChangeBehavior
  GetDialogControlDpiChangeBehavior SetDialogDpiChangeBehavior GetDialogDpiChangeBehavior
  LogicalToPhysicalPointForPerMonitorDPI PhysicalToLogicalPointForPerMonitorDPI InheritWindowMonitor
  # user32: pointer input and the rest of Windows 8
  EnableMouseInPointer IsMouseInPointerEnabled GetPointerType GetPointerInfo GetPointerFrameInfo
  GetCurrentInputMessageSource IsImmersiveProcess GetDisplayAutoRotationPreferences
  SetDisplayAutoRotationPreferences GetWindowFeedbackSetting SetWindowFeedbackSetting SetCoalescableTimer
  # shcore (no such library on Windows 7)
  GetDpiForMonitor SetProcessDpiAwareness GetProcessDpiAwareness GetScaleFactorForMonitor
  # kernel32
  SetDefaultDllDirectories AddDllDirectory RemoveDllDirectory GetSystemTimePreciseAsFileTime
  CreateFile2 CopyFile2 GetCurrentThreadStackLimits WaitOnAddress WakeByAddressSingle WakeByAddressAll
  SetThreadDescription GetThreadDescription GetCurrentPackageId GetCurrentPackageFullName
  GetPackageFamilyName GetProcessMitigationPolicy SetProcessMitigationPolicy PrefetchVirtualMemory
  GetFirmwareType GetOverlappedResultEx VirtualAlloc2 MapViewOfFile3
)
# Libraries that Windows 7 SP1 does not have (patterns).
later_libraries='^(shcore|combase|ucrtbase|vcruntime140|msvcp140|coremessaging|dcomp|d3d12|api-ms-win-.*|ext-ms-win-.*)\.dll$'

objdump=x86_64-w64-mingw32-objdump  # reads 32-bit and 64-bit programs alike
status=0
for program in "$@"; do
  dump=$("$objdump" -p "$program")
  # DLL name, then one function name per line, as "library function".
  imports=$(awk '/^\tDLL Name: /{library=tolower($3); next}
                 library != "" && /^\t[0-9a-f]+\t? +[0-9]+ +[A-Za-z_]/{print library, $3}
                 /^$/{library=""}' <<<"$dump" | sort -u)
  if [[ -z $imports ]]; then
    echo "$program: no imports found" >&2
    status=1
    continue
  fi
  found=()
  while read -r library function; do
    [[ $library =~ $later_libraries ]] && found+=("$library (the library itself)")
    for later in "${later_functions[@]}"; do
      [[ $function == "$later" ]] && found+=("$library $function")
    done
  done <<<"$imports"
  # The header's own lower limit: a program asking for 6.2 (Windows 8) or more is refused by Windows 7.
  for field in MajorOSystemVersion MajorSubsystemVersion; do
    minor=${field/Major/Minor}
    major_value=$(awk -v f="$field" '$1 == f {print $2}' <<<"$dump")
    minor_value=$(awk -v f="$minor" '$1 == f {print $2}' <<<"$dump")
    if (( major_value > 6 || (major_value == 6 && minor_value > 1) )); then
      found+=("$field.$minor $major_value.$minor_value in the header")
    fi
  done
  if ((${#found[@]})); then
    printf '%s: Windows 7 SP1 lacks:\n' "$program" >&2
    printf '  %s\n' "${found[@]}" | sort -u >&2
    status=1
  else
    echo "$program: $(wc -l <<<"$imports") imports, none that Windows 7 SP1 lacks"
  fi
done
exit $status
