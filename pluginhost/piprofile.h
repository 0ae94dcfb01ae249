// The host's side of a plug-in's editable curve (PIProfile of the plug-in
// interface): a curve with its own editor panel, reached through the record.
#pragma once

#include "pluginhost/piinterface.h"

// The host's answer to kPIAllocProfile: args[0] the editor's title, args[1]
// the preset (0 to 3; other values keep the plain curve). Null when memory
// is exhausted.
PIProfile* GereCB_AllocProfile(PIFilter* filter, intptr_t const* args);

// The record's functions.
void PIProfile_Delete(PIProfile* profile);
int PIProfile_OpenEdit(PIProfile* profile);
int PIProfile_CloseEdit(PIProfile* profile);
int PIProfile_Load(PIProfile* profile, void* store, char const* section);
int PIProfile_Save(PIProfile* profile, void* store, char const* section);
// values[i] = entry count - 1 - i of the curve's 16-bit table of count
// entries, over 65535; a count below 1 writes nothing. 0 (nothing written)
// when the table cannot be made, else 1.
int PIProfile_Evaluate(PIProfile* profile, float* values, int count);
