// Where acquired images (camera, scanner, clipboard) go.
#pragma once

enum eAcquireMode : int {
    kAcquireNewProject = 0, // a new project of the image's size
    kAcquireNewImage = 1,   // a new image of the current layer (made an animation layer)
    kAcquireNewLayer = 2,   // a new layer
};

// Saved as [Main] "AcquireMode".
extern eAcquireMode sgAcquireMode;

eAcquireMode AcquireMode();
void AcquireMode(eAcquireMode mode);
