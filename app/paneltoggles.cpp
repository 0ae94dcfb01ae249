#include "app/paneltoggles.h"

int Toggle_Panel_DeviceSet = 0;
