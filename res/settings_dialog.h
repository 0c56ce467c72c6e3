#pragma once
// Resource names of the settings dialog.

#define IDD_SETFORM 200

#define IDC_Label3 1001
#define IDC_PosCheck 1002
#define IDC_PosLeft 1003
#define IDC_PosRight 1004
#define IDC_PosUpper 1005
#define IDC_PosBottom 1006
#define IDC_Label1 1007
#define IDC_BladeWidth 1008
#define IDC_Label2 1009
#define IDC_ColorSet 1010
#define IDC_Offset 1011
#define IDC_Label5 1012
#define IDC_HideWiper 1013
#define IDC_WT_Label2 1014
#define IDC_WaitTime 1015
#define IDC_WT_Label 1016
#define IDC_Bevel2 1017
#define IDC_ClickWipe 1018
#define IDC_SetHotKey2 1019
#define IDC_HotKeyFSet2 1020
#define IDC_HotKeyLabel2 1021
#define IDC_HotKeyKSet2 1022
#define IDC_WipeWlabel1 1023
#define IDC_WipeWidth 1024
#define IDC_WipeWlabel2 1025
#define IDC_WidthAdj 1026
#define IDC_WipeWlabel3 1027
#define IDC_Bevel3 1028
#define IDC_SetHotKey 1029
#define IDC_HotKeyFSet 1030
#define IDC_HotKeyLabel 1031
#define IDC_HotKeyKSet 1032
#define IDC_AllWipe 1033
#define IDC_AllWipeTime 1034
#define IDC_AllWipeLabel 1035
#define IDC_Bevel4 1036
#define IDC_NoTray 1037
#define IDC_Bevel1 1038
#define IDC_SpeedButton1 1039
#define IDC_SpeedButton2 1040
#define IDC_CanBtn 1041
#define IDC_BladeWidthArrows 1042
#define IDC_OffsetArrows 1043
#define IDC_WaitTimeArrows 1044
#define IDC_WipeWidthArrows 1045
#define IDC_WidthAdjArrows 1046
#define IDC_AllWipeTimeArrows 1047
// The OK button is the dialog's own IDOK, so that Enter presses it.
#define IDC_OKbtn IDOK
