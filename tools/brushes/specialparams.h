// The special brush's settings: configuration keys, reset values and the
// words of its script command.
#pragma once

class cConfigPrefs;
struct NewTool;

int SpecialSaveParam(NewTool* tool, cConfigPrefs* prefs, char const* section);
// Missing keys keep the field; values are taken as stored.
int SpecialLoadParam(NewTool* tool, cConfigPrefs* prefs, char const* section);
// The reset values; the draw mode stays.
void SpecialResetParam(NewTool* tool);
// Runs the words of a script command; replies go into reply (replySize
// bytes, cut to fit). Returns 1.
int SpecialToolCMD(NewTool* tool, char const* command, char* reply, int replySize);
