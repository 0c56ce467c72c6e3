#pragma once
// A dialog of the tests of the dialog base: OK and Cancel buttons with the
// dialog manager's own ids, and one more button.

#define IDD_ROUTING 300
#define IDC_ROUTING_OTHER 301
