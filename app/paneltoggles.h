// Open flags of the floating panels that the main bar shows as toggles: 1 while
// the panel is open.
#pragma once

extern int Toggle_Panel_DeviceSet;
