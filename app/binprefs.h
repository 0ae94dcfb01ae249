// The tool bins' file browser and its folder ([ToolsBin] "Path").
#pragma once

class cFileBrowser;

// Made by LoadBinPrefs, destroyed by SaveBinPrefs.
extern cFileBrowser* BinFileReqStruct;

void LoadBinPrefs();
void SaveBinPrefs();
