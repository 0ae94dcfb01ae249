// The texts that name the program's version.
#pragma once

#include "core/wstring.h"

// The size of the buffers VLGetVersion and GetVersionCompil fill: the text is
// cut (and terminated) inside it.
constexpr int kVersionTextSize = 512;

// The build date as the compiler writes it, as in "Sep 26 2006".
cWString BuildStamp();
// "<name> <text 9> <text 2>": the version given to plug-ins and scripts.
void VLGetVersion(char* dst);
// The same followed by a blank and the build date: the start and about panels' title.
void GetVersionCompil(char* dst);
