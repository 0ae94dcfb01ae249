// The page flips of the current image (or the selected range) and the view shake.
//
// Stand-in: until they exist the page is neither flipped nor shaken.
#pragma once

inline int FrameFlipX()
{
    return 0;
}
inline int FrameFlipY()
{
    return 0;
}
inline int FrameFlipXY()
{
    return 0;
}
inline void ShakeBabyShake() {}
