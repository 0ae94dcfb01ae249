// Preferences of the playback panels, read at start-up.
//
// Until these panels exist their settings are not read: every panel keeps its
// defaults.
#pragma once

inline void LoadInternalPlayerPrefs() {}

// The playback controller.
class cRemoteControl {
public:
    // The playback settings (section "Remote").
    static void LoadPrefs() {}
};
