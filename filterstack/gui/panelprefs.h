// Preferences of the effect stack panel, read at start-up.
//
// Until these panels exist their settings are not read: every panel keeps its
// defaults.
#pragma once

namespace nFilterStack {
inline void LoadStackPrefs() {}
} // namespace nFilterStack
