// What a project made from another one takes over from it.
#pragma once

class cMultiProject;

// The sound track with its start, toggle and play mode; nothing without one.
void TakeSoundTrack(cMultiProject* to, cMultiProject* from);
// The project settings (through the save and load hooks), display mode and
// light-table mode.
void TakeProjectSettings(cMultiProject* to, cMultiProject* from);
