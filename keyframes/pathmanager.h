// The path manager panel: picks the current motion path, renames, duplicates,
// reverses and deletes it, averages, smooths and scales paths, loads, saves and
// exports them; stores every path in the configuration at program end.
#pragma once

struct HReq;
struct KeyFrame;

// Opens the panel (with its menu bar when menuBar is set), or brings it to the front.
void OpenFilter_PathManager(bool menuBar);
void OpenPathManagerPanel();
void ClosePathManagerPanel();
// The open panel, or null.
HReq* PathManagerReq();
// Makes a path current and shows it in the panel.
void PMPathChangeCurrent(KeyFrame* path);
// The panel's message function.
int AIPathFonc(HReq* req, int message, void* data);
// A path is going away: the panel's references to it are cleared.
void PMPathDestroyed(KeyFrame* path);

// The panel's settings (section "PathManager") and every path ("KeyFramerPath_%d").
// An unreadable stored path is skipped; the later ones are still read.
void LoadPathManagerPrefs();
void SavePathManagerPrefs();
