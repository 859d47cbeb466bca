#include "ui/FensterUi.h"
