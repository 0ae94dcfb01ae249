// The image stack and the whole-page view.
//
// Stand-in: until they exist nothing is pushed, popped or shown.
#pragma once

inline void AfficheAll() {}
inline void ImageStackPush() {}
inline void ImageStackPop() {}
