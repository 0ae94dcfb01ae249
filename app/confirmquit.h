// The quit panel's entry. The request to confirm quitting itself is input state:
// platform/quitflag.h.
#pragma once

// Opens the quit panel unless the program is already quitting.
void InitQUIT();
