// Pen-input connections: a brush setting connected to one input of the pen is
// scaled by that input read from each pointer sample as a value from 0 to 1.
// A connection is one signed code: 0 none, a positive code reads its input, the
// negated code reads 1 - input; 8 and -8 are both random. Any other value is no
// connection: it reads 1 and is named like 0.
#pragma once

struct cPointDevice;
struct HReq;
class PopTool;

enum eTConnection {
    kTConnectNone = 0,
    kTConnectSpeed = 4,
    kTConnectDirection = 5,
    kTConnectOrientation = 6,
    kTConnectFade = 7,
    kTConnectRandom = 8,
    kTConnectPressure = 10,
    kTConnectTilt = 11,
    kTConnectTiltDirection = 12,
    kTConnectWheel = 13,
    kTConnectChannel14 = 14,
    kTConnectChannel15 = 15,
    kTConnectSettings = 16, // the popup's line to the connection settings panel
    kTConnectRotation = 17,
    kTConnectInvert = 100000, // the popup's line that flips the sign
};

// The longest name GetTConnectionName writes, with its minus and the 0 byte.
constexpr int kTConnectionNameSize = 64;

// The value of the connected input, 0 .. 1; 1 when the input is missing.
double GetTConnectionValue(cPointDevice* device, int code);
// Whether the value is one and the same for every sample mixed between a and
// b (MixPointDevice), none drawn at random: GetTConnectionValue(a, code) then.
bool TConnectionSteady(int code, const cPointDevice* a, const cPointDevice* b);
// The largest magnitude the value can take for a sample mixed between a and b
// (1 at least; infinite when an input is not finite).
double TConnectionBound(int code, const cPointDevice* a, const cPointDevice* b);
// Writes the code's name ("-" before an inverted one, "0" for no connection)
// into buffer, cut to size bytes; returns buffer.
char* GetTConnectionName(int code, char* buffer, int size);
// The code a name stands for (any case, after white space, "-" inverting); 0
// when it names none.
int MakeTConnection(char const* text);
// Opens the connection popup under the pointer; the new code (the old one when
// nothing is chosen).
int GetTConnectionMode(int code);
// Labels a panel button with the code's name.
void SetTConnectionButton(HReq* req, int id, int code);

// The popup's lines with the code's line and the inverted line checked; the
// line to open under the pointer.
int BuildTConnectionPopup(PopTool* pop, int code);
// The code after the popup answered chosen (negative: nothing chosen). Opening
// the settings panel is left to the caller.
int TConnectionAfterChoice(int code, int chosen);
