// The maximize mode of maximizable requesters in the preferences: section
// "Zoom", key "Maximize", "ON" or "OFF".
#pragma once

// The mode is on when the value's leading integer is not 0 or it begins with
// "ON" in any case.
void LoadMaxiReqPrefs();
void SaveMaxiReqPrefs();
