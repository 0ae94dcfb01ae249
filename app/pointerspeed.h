// Speed, direction, orientation and fade of the pointer, from the pen
// connection settings.
#pragma once

struct cPointDevice;

// Fills the speed, direction, orientation and fade channels of the device
// from its position and the samples before it. Nothing without a current project.
void CalcSpeedPointerAndDirection(cPointDevice* device);
// Forgets every sample (a new run of the dispatch).
void ResetPointerSpeed();
