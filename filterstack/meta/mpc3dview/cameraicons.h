// The camera as the side views of the multiplane camera's 3D view draw it:
// seen from the top, the bottom, the left and the right, each a small
// premultiplied picture with the lens at its hot spot. Built on first use and
// kept for the life of the program.
#pragma once

struct RGBABlock;

namespace nFilterStack {

struct cCameraIcon {
    int hotX = 0, hotY = 0;
    RGBABlock* image = nullptr; // null when it could not be made
};

cCameraIcon const* GetCameraTopIcon();
cCameraIcon const* GetCameraBottomIcon();
cCameraIcon const* GetCameraLeftIcon();
cCameraIcon const* GetCameraRightIcon();

} // namespace nFilterStack
