// The colour picker's and the palettes' hooks: pens, tool notices, the palette file browser.
#pragma once

void InstallPickerHooks();
