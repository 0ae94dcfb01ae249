// The settings readers (core/settingsreaders.h) of layerpanel/, each defined
// beside what it reads; RegisterLayerPanelReaders() lists them all.
#pragma once

#include "core/settingsreaders.h"

cSettingsReader TemplateReader(); // template.cpp

// Registers every one of them; the shell calls it at start-up, before anything
// reads the lists.
void RegisterLayerPanelReaders();
