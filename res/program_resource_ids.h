#pragma once
// Resource names of Vorlen.exe.
#define IDI_MAINICON L"MAINICON"
#define IDI_TRAYICON L"TRAYICON"
// The blade's cursors: a vertical bar with arrows left and right, and the same turned.
#define IDC_BLADE_SPLIT_WE L"BLADESPLITWE"
#define IDC_BLADE_SPLIT_NS L"BLADESPLITNS"
