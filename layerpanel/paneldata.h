// The layer panel's data kept for each project.
//
// Stand-in: until the layer panel exists a project needs no panel data.
#pragma once

class cMultiProject;

inline void LPAllocPanelData(cMultiProject*) {}
inline void LPFreePanelData(cMultiProject*) {}
// Installs the project's data in the panel.
inline void LPSetPanelData(cMultiProject*) {}
