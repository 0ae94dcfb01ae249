// The plug-in interface: the one header that the host and every plug-in share.
//
// A plug-in is a bundle folder "name.bundle" holding "name.so", which exports
// the entry points below with C linkage. The host gives each mounted plug-in a
// PIFilter record; every service of the host is one call of the dispatcher in
// word 70 with (record, command code, block of words).
//
// Words are pointer-sized (intptr_t). Word numbers are those of the interface
// table; a double that older hosts spread over two 32-bit words takes one word.
// A 16.16 fixed-point number is the signed low 32 bits of its word (value ×
// 65536). Texts are 8-bit, NUL-terminated. A failing call, and a code the host
// does not know, answers 0.
//
// Nothing here may depend on the host's own headers.
#pragma once

#include <stddef.h>
#include <stdint.h>

struct PIFilter;

// The host dispatcher: (record, code, block) -> result.
typedef intptr_t (*PIDispatcher)(PIFilter* filter, uintptr_t code, intptr_t* block);

// Size of the two text fields of the record, terminator included.
enum { kPITextSize = 128 };
// Size of the command-line buffer of the host's script reply (code 139).
enum { kPIReplySize = 65536 };

// The pixel block of the interface; a host RGBABlock starts the same way.
// Pixels are premultiplied; channels[] gives the byte index inside a pixel of
// red, green, blue and alpha.
struct PIBlock {
    int32_t width;
    int32_t height;
    uint8_t channels[4];
    uint32_t* pixels; // row y at pixels + y * width
};

// The record shared by the host and one mounted plug-in. The host owns it; the
// plug-in owns the argument buffer of words 68 and 69.
struct PIFilter {
    intptr_t hostVersion;                     // 0: host interface version, major (8)
    intptr_t hostRevision;                    // 1: minor (0)
    char hostName[32 * sizeof(intptr_t)];     // 2-33: host version text, at most 127 bytes
    intptr_t version;                         // 34: plug-in version, major
    intptr_t revision;                        // 35: minor
    char name[32 * sizeof(intptr_t)];         // 36-67: plug-in name, at most 127 bytes
    char* argument;                           // 68: the plug-in's parameter line
    intptr_t argumentSize;                    // 69: its size in bytes
    PIDispatcher dispatcher;                  // 70
    void* window;                             // 71: the main window
    intptr_t screenWidth, screenHeight;       // 72, 73
    intptr_t width, height;                   // 74, 75: the page
    intptr_t one;                             // 76: 1
    intptr_t x0, y0, x1, y1;                  // 77-80: work rectangle, inclusive
    uint8_t channels[sizeof(intptr_t)];       // 81: red, green, blue, alpha byte indexes (first 4)
    PIBlock* image;                           // 82: page image
    PIBlock* undo;                            // 83: undo image
    char const* resourceDir;                  // 84
    char const* tempDir;                      // 85
    intptr_t brushWidth, brushHeight;         // 86, 87: custom brush, 0 when none
    PIBlock* paper;                           // 88: paper grain, null when off
    intptr_t flags;                           // 89: bit 0 hidden from the plug-in list
};

// Word index of a field of the record.
#define PI_WORD(field) (offsetof(PIFilter, field) / sizeof(intptr_t))
static_assert(PI_WORD(version) == 34, "PIFilter layout");
static_assert(PI_WORD(argument) == 68, "PIFilter layout");
static_assert(PI_WORD(dispatcher) == 70, "PIFilter layout");
static_assert(PI_WORD(x0) == 77, "PIFilter layout");
static_assert(PI_WORD(channels) == 81, "PIFilter layout");
static_assert(PI_WORD(flags) == 89, "PIFilter layout");
static_assert(sizeof(PIFilter) == 90 * sizeof(intptr_t), "PIFilter layout");

enum : intptr_t { kPIHidden = 1 }; // flags bit 0

// Host interface version written at mount.
enum { kPIHostVersion = 8, kPIHostRevision = 0 };

// Command codes of the dispatcher.
enum PICode : uintptr_t {
    kPIExecute = 130,
    kPIWorkOn = 131,
    kPIWorkTrace = 132,
    kPIWorkOff = 133,
    kPIWarning = 134,
    kPIDemand = 135,
    kPIDemandInt = 136,
    kPIDemandText = 137,
    kPIUpdateDisplay = 138,
    kPISendCmd = 139,
    kPIReadLayerData = 140,
    kPIWriteLayerData = 141,
    kPIMakeBrush = 142,
    kPIPreviewLine = 143,
    kPIPreviewHandle = 144,
    kPIDemandDouble = 145,
    kPIPreviewText = 146,
    kPIOpenReq = 228,
    kPICloseReq = 229,
    kPIReqCmd = 230,
    kPIReadReqData = 231,
    kPIWriteReqData = 232,
    kPIOpenReqEx = 233,
    kPIOpenFilterReq = 234,
    kPIInstallFunction = 328,
    kPICloseFunction = 329,
    kPIPackRLE = 428,
    kPIUnpackRLE = 429,
    kPIPopup = 528,
    kPIColorBlend = 628,
    kPIColorBlendMode = 629,
    kPIWriteUserString = 728,
    kPIReadUserString = 729,
    kPIEraseUserSection = 730,
    kPIWriteProjectString = 733,
    kPIReadProjectString = 734,
    kPIEraseProjectSection = 735,
    kPIOpenStringFile = 738,
    kPICloseStringFile = 739,
    kPIReadStringFile = 740,
    kPIWriteStringFile = 741,
    kPIEraseFileSection = 742,
    kPIMakeDisplayImage = 778,
    kPIReadProjectImage = 779,
    kPIReadImage = 828,
    kPIAllocBlock = 838,
    kPIFreeBlock = 839,
    kPIAllocFileReq = 928,
    kPIFreeFileReq = 929,
    kPIOpenFileReq = 930,
    kPICreateFilterAlias = 948,
    kPIWrapBlock = 958,
    kPIRunMultiThread = 968,
    kPIAddDisplayDevice = 1128,
    kPIEnumDisplayDevice = 1129,
    kPILockDisplayDevice = 1130,
    kPIUnlockDisplayDevice = 1131,
    kPIOpenLocalFile = 1228,
    kPICloseLocalFile = 1229,
    kPIGetLocalString = 1230,
    kPITextBlock = 1328,
    kPIAllocKeys = 1428,
    kPIAddVideoDevice = 1528,
    kPIEnumVideoDevice = 1529,
    kPIBlockCmd = 1628,
    kPIOpenFont = 1638,
    kPIPixelCmd = 1648,
    kPIDDBlit = 1658,
    kPIOpenImageSequence = 1668,
    kPIAllocProfile = 1678,
    kPIHudCmd = 1688,
    kPIPickColor = 1698,
    kPIGetImageID = 1708,
};

// Sub-codes of kPIReqCmd (word 0).
enum PIReqSub : intptr_t {
    kPIReqInfo = 1,
    kPIReqSetTitle = 2,
    kPIReqToFront = 3,
    kPIReqToBack = 4,
    kPIReqMove = 5,
    kPIReqResize = 6,
    kPIReqAddButton = 10,
    kPIReqRemoveButton = 11,
    kPIReqChangeButton = 12,
    kPIReqButtonInfo = 13,
    kPIReqText = 20,
    kPIReqRectangle = 21,
    kPIReqAADraw = 22,
    kPIReqGetString = 24,
    kPIReqPutString = 25,
    kPIReqGrabCoords = 26,
    kPIReqTextClip = 27,
    kPIReqGrabTicks = 28,
    kPIReqTextLength = 29,
    kPIReqPutStringUnit = 30,
    kPIReqPutImage = 31,
    kPIReqAddSlider = 32,
    kPIReqChangeSlider = 33,
    kPIReqButtonName = 34,
    kPIReqButtonFlags = 35,
    kPIReqAddTabs = 36,
    kPIReqChangeTabs = 37,
    kPIReqGetImage = 38,
    kPIReqRefreshImage = 39,
    kPIReqCompassOpen = 40,
    kPIReqCompassChange = 41,
    kPIReqCompassClose = 42,
    kPIReqAddVideo = 43,
};

// Sub-codes of kPIBlockCmd and kPIPixelCmd (word 0).
enum : intptr_t { kPIBlockStretch = 1, kPIBlockBlur = 2 };
enum : intptr_t { kPIRGBAToYUV = 1, kPIYUVToRGBA = 2, kPIRGBAUnmultiply = 3, kPIRGBAPremultiply = 4 };

// Gadget flags of kPIReqAddButton and kPIReqChangeButton.
enum : intptr_t {
    kPIGadgetImmediate = 1 << 1,
    kPIGadgetInvert = 1 << 2,
    kPIGadgetQuiet = 1 << 4,
    kPIGadgetRightButton = 1 << 5,
    kPIGadgetRepeat = 1 << 6,
    kPIGadgetSelected = 1 << 7,
    kPIGadgetPopup = 1 << 8,
    kPIGadgetFlat = 1 << 9,
    kPIGadgetText = 1 << 10,
    kPIGadgetText2 = 1 << 11,
    kPIGadgetEdit = 1 << 12,
    kPIGadgetAction = 1 << 13,
    kPIGadgetDrag = 1 << 14,
    kPIGadgetDialog = 1 << 15,
    kPIGadgetStat = 1 << 16,
    kPIGadgetLocked = 1 << 17,
    kPIGadgetCheckBox = 1 << 18,
    kPIGadgetMiniSlider = 1 << 19,
    kPIGadgetHSeparator = 1 << 20,
    kPIGadgetVSeparator = 1 << 21,
    kPIGadgetFrame = 1 << 22,
};

// Requester flags of kPIOpenReq.
enum : intptr_t {
    kPIReqModal = 1 << 0,
    kPIReqNoTitle = 1 << 1,
    kPIReqNoDepth = 1 << 2,
    kPIReqNoClose = 1 << 3,
    kPIReqDefaultPos = 1 << 4,
    kPIReqResizable = 1 << 6,
};

// The data of a message (null for messages without data) is a block of
// kPIMsgWords words, whatever the message; the words it does not use are zero.
enum : int { kPIMsgWords = 17 };

// Messages sent to PI_Msg (or to a requester's own message function).
enum PIMessage : int {
    kPIMsgOpened = 100,
    kPIMsgClosing = 101,
    kPIMsgMoved = 102,
    kPIMsgChar = 103,
    kPIMsgFunctionKey = 104,
    kPIMsgTakeRect = 105,
    kPIMsgTextValidated = 106,
    kPIMsgProjectChanged = 110,
    kPIMsgDockResized = 111,
    kPIMsgProjectActivated = 112,
    kPIMsgClearKeys = 120,
    kPIMsgGadgetDown = 200,
    kPIMsgGadgetUp = 201,
    kPIMsgGadgetTrack = 202,
    kPIMsgGrabCoords = 210,
    kPIMsgGrabTicks = 211,
    kPIMsgMiniSlider = 212,
    kPIMsgSliderMove = 213,
    kPIMsgSliderRelease = 214,
    kPIMsgTab = 215,
    kPIMsgVideoPaused = 220,
    kPIMsgVideoChanged = 221,
    kPIMsgRedrawHud = 300,
};

// One item of a popup (kPIPopup): 13 words, of which the host reads three.
struct PIPopupItem {
    char const* text;  // null ends the list early
    intptr_t value;
    intptr_t flags;    // bit 0 separator, 2 disabled, 3 and 4 line flags, 5 tree menu
    intptr_t reserved[10];
};

// The file requester record of codes 928 to 930.
struct PIFileReq {
    void* browser;          // set by 928, cleared by 929
    char const* title;      // "<" first: load; ">" first: save; else save with the whole title
    char pattern[4096];
    char path[8200];        // the starting file in, the chosen file out
    PIFilter* filter;       // set by 930
};

// An image sequence opened with kPIOpenImageSequence; the host frees it with close.
struct PIImageSequence {
    intptr_t marker;        // 0: 36
    char* path;             // 1
    intptr_t width;         // 2
    intptr_t height;        // 3
    intptr_t frames;        // 4
    double rate;            // 5
    intptr_t reserved;      // 6
    void (*close)(PIImageSequence*);                          // 7
    intptr_t (*read)(PIImageSequence*, int frame, PIBlock*);  // 8
    void* sequence;         // 9
};

// A keyframe list of a plug-in, made by kPIAllocKeys (block: name, kind name)
// and freed through its word 10. Values pass through pointers by the
// parameter's type: 0 and 4 an int, 1 a double, 2 four doubles, 3 one pixel
// word, 5 three doubles, 7 four doubles. A store is a handle of a configuration
// file (null: the host's configuration).
struct PIKeys {
    char* name;                                                              // 1
    int (*refresh)(PIKeys* keys, int id);                                    // 2: the plug-in's
    intptr_t user;                                                           // 3: the plug-in's
    int (*addparam)(PIKeys* keys, int id, char const* name, int type, void const* value); // 4: types 0 to 5
    int (*setval)(PIKeys* keys, int id, void const* value);                  // 5
    int (*getval)(PIKeys* keys, int id, void* out);                          // 6
    int (*getvalpos)(PIKeys* keys, int id, double pos, void* out);           // 7
    int (*save)(PIKeys* keys, void* store, char const* section);             // 8
    int (*load)(PIKeys* keys, void* store, char const* section);             // 9
    void (*release)(PIKeys* keys);                                           // 10: frees the list and the record
    int (*lock)(PIKeys* keys);                                               // 11: one notice for many changes
    int (*unlock)(PIKeys* keys);                                             // 12
    int (*removeparam)(PIKeys* keys, int id);                                // 13
    int (*copyparam)(PIKeys* from, int fromId, PIKeys* to, int toId, double offset); // 14
    int (*renameparam)(PIKeys* keys, int id, char const* name);              // 15
    int (*posrefresh)(PIKeys* keys);                                         // 16: the plug-in's
    void* list;                                                              // 17: the host's list
};
static_assert(sizeof(PIKeys) == 17 * sizeof(intptr_t), "PIKeys layout");

// A worker of kPIRunMultiThread: (runner, first, last, user data).
typedef int (*PIWorker)(void* runner, int first, int last, void* user);

// Entry points.
typedef int (*PIOpenProc)(PIFilter*);
typedef void (*PICloseProc)(PIFilter*);
typedef void (*PIAboutProc)(PIFilter*);
typedef int (*PIParametersProc)(PIFilter*, char* line);
typedef int (*PIMsgProc)(PIFilter*, int message, void* requester, intptr_t* data);
typedef int (*PIStartProc)(PIFilter*, double position, double step);
typedef int (*PIWorkProc)(PIFilter*);
typedef void (*PIFinishProc)(PIFilter*);
typedef int (*PISequenceStartProc)(PIFilter*, int count);
typedef void (*PISequenceFinishProc)(PIFilter*);
typedef intptr_t (*PIPreviewProc)(PIFilter*, void*);
