#pragma once
// Resource names of the excluded programs' dialog, by the role of each control.

#define IDD_EXCLUDED_PROGRAMS 210
// The same dialog laid out for its English texts.
#define IDD_EXCLUDED_PROGRAMS_ENGLISH 211

#define IDC_EXCLUDED_LIST_LABEL 3001
#define IDC_EXCLUDED_LIST 3002
#define IDC_EXCLUDED_REMOVE 3003
#define IDC_EXCLUDED_NAME_LABEL 3004
// A drop-down of the programs with a window open now, and an edit for a typed name.
#define IDC_EXCLUDED_NAME 3005
#define IDC_EXCLUDED_ADD 3006
// OK and Cancel are the dialog's own IDOK and IDCANCEL: Enter and Esc.
