// The script panel's place, its file browsers and its link to the shell's
// panel toggle.
#pragma once

#include <string>

struct HReq;

// Where the panel opens, and keeping its place when it closes.
void QuorvelPanelPlace(int* x, int* y);
void KeepQuorvelPanelPlace(HReq* req);
// Tells the shell that the panel is shown (1) or hidden (0).
void QuorvelPanelShown(int on);
// A script file, or a list file to load or save; false when none was chosen.
bool ChooseScriptFile(std::string& path);
bool ChooseListFile(bool save, std::string& path);
