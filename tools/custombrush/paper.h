// The paper grain.
//
// Stand-in: until the paper exists it is never on, so there is no grain to rebuild.
#pragma once

// Rebuilds the paper grain at the current project's size.
inline void RefaitPapier() {}
