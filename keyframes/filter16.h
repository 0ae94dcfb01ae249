// The keyframed filter requester.
//
// Stand-in: until it exists there are no keyed values to evaluate again.
#pragma once

// The current image changed.
inline void Filter16_ImageChange(double) {}
