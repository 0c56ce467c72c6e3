#pragma once
// Resource names of the settings dialog, by the role of each control.

#define IDD_SETTINGS 200
// The same dialog laid out for its English texts.
#define IDD_SETTINGS_ENGLISH 201

#define IDC_BLADE_HEADING 1001
#define IDC_EDGE_GROUP 1002
#define IDC_EDGE_LEFT 1003
#define IDC_EDGE_RIGHT 1004
#define IDC_EDGE_TOP 1005
#define IDC_EDGE_BOTTOM 1006
#define IDC_BLADE_WIDTH_LABEL 1007
#define IDC_BLADE_WIDTH 1008
#define IDC_COLOR_LABEL 1009
#define IDC_COLOR_PANEL 1010
#define IDC_OFFSET 1011
#define IDC_OFFSET_UNIT 1012
#define IDC_HIDE_BLADE 1013
#define IDC_WAIT_LABEL 1014
#define IDC_WAIT_TIME 1015
#define IDC_WAIT_UNIT 1016
#define IDC_BLADE_SEPARATOR 1017
#define IDC_RIGHT_CLICK_STEPS 1018
#define IDC_STEP_HOT_KEY 1019
#define IDC_STEP_HOT_KEY_MODIFIERS 1020
#define IDC_STEP_HOT_KEY_PLUS 1021
#define IDC_STEP_HOT_KEY_KEY 1022
#define IDC_STEP_CELLS_LABEL 1023
#define IDC_STEP_CELLS 1024
#define IDC_STEP_CELLS_UNIT 1025
#define IDC_STEP_PIXELS 1026
#define IDC_STEP_PIXELS_UNIT 1027
#define IDC_STEP_SEPARATOR 1028
#define IDC_ALL_WIPE_HOT_KEY 1029
#define IDC_ALL_WIPE_HOT_KEY_MODIFIERS 1030
#define IDC_ALL_WIPE_HOT_KEY_PLUS 1031
#define IDC_ALL_WIPE_HOT_KEY_KEY 1032
#define IDC_ALL_WIPE_WHEN_IDLE 1033
#define IDC_ALL_WIPE_MINUTES 1034
#define IDC_ALL_WIPE_MINUTES_UNIT 1035
#define IDC_ALL_WIPE_SEPARATOR 1036
#define IDC_NO_TRAY_ICON 1037
#define IDC_BUTTON_SEPARATOR 1038
#define IDC_EXIT_BUTTON 1039
#define IDC_HELP_BUTTON 1040
// Not IDCANCEL: the dialog manager sends that for Esc as well, and Esc must
// not end this dialog.
#define IDC_CANCEL_BUTTON 1041
#define IDC_BLADE_WIDTH_ARROWS 1042
#define IDC_OFFSET_ARROWS 1043
#define IDC_WAIT_TIME_ARROWS 1044
#define IDC_STEP_CELLS_ARROWS 1045
#define IDC_STEP_PIXELS_ARROWS 1046
#define IDC_ALL_WIPE_MINUTES_ARROWS 1047
// The OK button is the dialog's own IDOK, so that Enter presses it.
// Opens the excluded programs' dialog; its list is kept with this dialog's OK.
#define IDC_EXCLUDED_PROGRAMS_BUTTON 1048
// The English layout's label before the offset field; the Japanese one has none.
#define IDC_OFFSET_LABEL 1049
