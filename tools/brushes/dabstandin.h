// Stand-in: the dab builders and the pen-input connections the mask brushes
// use, until the brush shape masks and the pen connections exist. Drop this
// file (and dabstandin.cpp) when they do; the names and arguments are theirs.
#pragma once

class cProfile;
struct HReq;
struct MaskBlock;
struct cPointDevice;

// A dab of the profile's fall-off scaled by gain; radius clamped to 1.2 and
// above, aspect the ratio of the other semi-axis; null when out of memory.
MaskBlock* MakeToolsShapeRatioAngleEx(cProfile* profile, double gain, double radius, double aspect, double angle,
                                      double pixelAspect);
// The same with the current project's pixel aspect.
MaskBlock* MakeToolsShapeRatioAngle(cProfile* profile, double gain, double radius, double aspect, double angle);

// The value 0 .. 1 of a connection code for a pointer sample (1.0 when the
// sample lacks the input); negative codes invert.
double GetTConnectionValue(const cPointDevice* sample, int code);
// The code's name in buffer (size bytes, cut to fit); returns buffer.
char* GetTConnectionName(int code, char* buffer, int size);
// The code a name gives, 0 for none; a leading "-" inverts.
int MakeTConnection(char const* text);
// The connection popup; the new code (the old one when nothing is chosen).
int GetTConnectionMode(int code);
// Labels the gadget with the code's name.
void SetTConnectionButton(HReq* req, int id, int code);
