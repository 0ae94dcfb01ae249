// The named motion paths.
//
// Stand-in: until motion paths exist there are none to free.
#pragma once

// Exit: every motion path and its keyframe list.
inline void FreeKeyFrameList() {}
