// The settings readers (core/settingsreaders.h) of custompanels/, each defined
// beside what it reads; RegisterCustomPanelReaders() lists them all.
#pragma once

#include "core/settingsreaders.h"

cSettingsReader PanelFileReader(); // panelfiles.cpp
cSettingsReader PanelBinReader(); // panelfiles.cpp
cSettingsReader PluginPanelReader(); // panelconfig.cpp

// Registers every one of them; the shell calls it at start-up, before anything
// reads the lists.
void RegisterCustomPanelReaders();
