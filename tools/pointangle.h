// The stroke direction and orientation channels of two pointer samples.
#pragma once

struct cPointDevice;

// Sets Direction and Orientation of both samples from the vector a to b (y
// distances times aspect), less the pen connection offsets; nothing when the
// samples lie at the same position.
void PointDevice_MakeAngleOriention(cPointDevice* a, cPointDevice* b, double aspect);
