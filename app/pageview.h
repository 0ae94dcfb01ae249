// The whole page shown on the main screen.
//
// Stand-in: until the whole-page view exists nothing is shown.
#pragma once

inline void AfficheAll() {}
