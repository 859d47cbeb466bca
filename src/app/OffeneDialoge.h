#pragma once
#include <QStringList>

// Closes every modal dialog that is open, the innermost first: a dialog is rejected (its caller
// sees a cancel), any other modal window is closed and, when it refuses, hidden. Returns what
// was closed, each as its class name and title.
QStringList OffeneDialogeSchliessen();
