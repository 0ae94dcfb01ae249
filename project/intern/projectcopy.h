// What a project made from another one takes over from it.
#pragma once

class cLayer;
class cMultiProject;

// A layer's name (cut to its field), density, flags, mode, behaviours, the two
// words after the stop, the collapsed and thumbnail bytes and the word after them.
void TakeLayerSettings(cLayer* to, cLayer const* from);
// The sound track with its start, toggle and play mode; nothing without one.
void TakeSoundTrack(cMultiProject* to, cMultiProject* from);
// The project settings (through the save and load hooks), display mode and
// light-table mode.
void TakeProjectSettings(cMultiProject* to, cMultiProject* from);
