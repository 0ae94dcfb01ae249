// The developer's test entries, reached by number.
//
// Stand-in: until the test entries exist no number is asked for.
#pragma once

inline void GereCtrlD() {}
