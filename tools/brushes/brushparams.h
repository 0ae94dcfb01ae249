// The airbrush family's settings: the mask brushes' keys, reset values and
// script command words (maskparams.h), with the oil and warp brushes' own keys
// and words and the airbrush's gradient.
#pragma once

class cConfigPrefs;
struct NewTool;

int AirSaveParam(NewTool* tool, cConfigPrefs* prefs, char const* section);
// Missing keys keep the field; values are taken unchecked, as stored.
int AirLoadParam(NewTool* tool, cConfigPrefs* prefs, char const* section);
// The factory values; the draw mode stays.
void AirResetParam(NewTool* tool);
// Runs the words of a script command; replies go into reply (replySize
// bytes, cut to fit). Returns 1.
int AirToolCMD(NewTool* tool, char const* command, char* reply, int replySize);

// snprintf in the C locale; the length written.
int AirFormat(char* buffer, int size, char const* format, ...) __attribute__((format(printf, 3, 4)));
