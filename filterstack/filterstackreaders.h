// The settings readers (core/settingsreaders.h) and panel loads
// (core/panelloads.h) of filterstack/, each defined beside what it reads;
// RegisterFilterStackReaders() lists them all.
#pragma once

#include "core/panelloads.h"
#include "core/settingsreaders.h"

cSettingsReader BinIndexReader(); // bin.cpp
cSettingsReader FilterPresetReader(); // binpopup.cpp
cPanelLoad ImportStackLoad(); // binpopup.cpp
cSettingsReader MatrixReader(); // filters/classic/convolpanel.cpp

namespace nFilterStack {

cSettingsReader StackFileReader(); // stackread.cpp
cSettingsReader ParticleSetReader(); // filters/particles/particlesetfile.cpp
cSettingsReader KeyFramerReader(); // filters/keyframer/keyframerakf.cpp

} // namespace nFilterStack

// Registers every one of them; the shell calls it at start-up, before anything
// reads the lists.
void RegisterFilterStackReaders();
