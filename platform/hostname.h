// The texts that name the program.
#pragma once

// "Velmora Animation": the configuration folder's name (lower-cased).
char const* GetHostFastName();
// "Velmora Animation": the main window's title.
char const* GetHostSmallName();
