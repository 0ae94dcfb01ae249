// Tracker settings files (".trk"): section "PixelTracker" with the reference,
// the search window, the sub-pixel steps, the channel and the reference mode;
// numbers in the C locale.
#pragma once

class cFileConfig;
struct Tracker;

// The settings of a store; keys that are missing take their defaults. False
// (settings unchanged) when the store holds no tracker settings.
[[nodiscard]] bool ReadTrackerSettings(cFileConfig const& store, Tracker& out);
// Reads a file: a missing file gives the defaults; false when the file is
// there but unreadable or holds no tracker settings.
[[nodiscard]] bool ReadTrackerFile(char const* path, Tracker& out);
// Writes the file beside the old one and renames it over it; false on failure
// (the old file is kept).
[[nodiscard]] bool WriteTrackerFile(char const* path, Tracker const& settings);
