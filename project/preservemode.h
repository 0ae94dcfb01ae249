// The preserve mode of painting: 1 transparency, 2/4/8 the red, green and blue
// channels that may change, 0x10 and 0x20 the protected field rows.
#pragma once

int GetCurrentPreserveMode();
// Stores the mode and gives the tool context its field protection.
void SetCurrentPreserveMode(int mode);
