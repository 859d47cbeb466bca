#pragma once
#include "app/MessageDialogForm.h"

// The dialog seam of the running program: the message dialog of tQtUi and the dialogs of the
// folders below (lots, result entry, assignment, final-round draw) as real windows.
class tFensterUi : public tQtUi {
public:
};
