// The panel loads (core/panelloads.h) of projectfile/, each defined beside what it
// reads; RegisterProjectFileReaders() lists them all.
#pragma once

#include "core/panelloads.h"

cPanelLoad OpenProjectLoad(); // projectload.cpp
cPanelLoad ImportAsProjectLoad(); // importpanel.cpp
cPanelLoad ImportAsLayerLoad(); // importpanel.cpp
cPanelLoad ImportAsBrushLoad(); // importpanel.cpp
cPanelLoad BrushLoad(); // filecommands.cpp
cPanelLoad FileIconLoad(); // fileicon.cpp

// Registers every one of them; the shell calls it at start-up, before anything
// reads the lists.
void RegisterProjectFileReaders();
