// The stroke shape mode: paints freehand strokes as the freehand mode does and
// records them into a motion path: each recorded sample becomes a key of the
// path's position channel with tangents, the pen-down state at presses and
// releases, and the pointer channels the sample carries. It runs as a
// temporary mode over any number of strokes; each stroke is one undo step with
// its paint, and undoing it rewinds the recording.
#pragma once

struct KeyFrame;
struct NewFoncDraw;

// Receives a finished recording; takes over the path.
class cStrokeResult {
public:
    virtual ~cStrokeResult() = default;
    virtual void StrokeResult(KeyFrame* path, int count) = 0;
};

// Numbers the recordings: a stroke's undo acts only within its own recording.
extern int StrokeID;

// Prepares the mode for a recording into path and returns it for the caller to
// install as a temporary mode (a running one is ended first). Key positions
// are frames of real time (the clock times the project's rate) when realTime is
// set, else one a key. When the mode ends it hands the path and the key count
// to result, or with none to the stroke recorder.
NewFoncDraw* InitNewStrokeShape(KeyFrame* path, cStrokeResult* result, bool realTime);
// The same handing the recording to end(path, count).
NewFoncDraw* InitNewStrokeShape(KeyFrame* path, bool realTime, void (*end)(KeyFrame* path, int count));

// The recording's state, for the tests: 0 idle, 1 pressed, 2 dragging; the
// key count and the next key's position.
int StrokeModeState();
int StrokeModeCount();
double StrokeModePosition();
