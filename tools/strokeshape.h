// The stroke shape mode: records one stroke drawn on the canvas as keys of a
// motion path (position, pen state and the pointer channels the samples carry).
#pragma once

struct KeyFrame;
struct NewFoncDraw;

// A new mode recording into path, to install as a temporary shape mode. Key
// times are the elapsed real time times the project's rate when keepTime is set,
// else one frame a sample. When the mode ends (stroke finished, replaced or
// ended) it calls end(path, samples); the record is freed then. Null when memory
// runs out.
NewFoncDraw* InitNewStrokeShape(KeyFrame* path, bool keepTime, void (*end)(KeyFrame* path, int samples));
