#pragma once
// Resource names of Vorlen.exe.
#define IDI_MAINICON L"MAINICON"
#define IDI_TRAYICON L"TRAYICON"
