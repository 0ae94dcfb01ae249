// The gadget record: one element of a requester, drawn into its image, and the
// text-field record attached to text fields. Coordinates are image coordinates
// of the owning requester; a point is inside when left < x <= right and
// top < y <= bottom.
#pragma once

#include "core/pixel.h"
#include "core/wstring.h"

#include <cstdint>

struct HMenu;
struct HReq;
struct RGBABlock;
struct MenuImage;
struct HSlider;
struct HTabs;
struct HMenuBar;

// System gadget ids.
enum : std::int32_t {
    kSysDepth = -1,
    kSysTitle = -2,
    kSysClose = -3,
    kSysResize = -4,
    kSysMaximize = -5,
    kSysRestore = -6,
    kSysFrame = -7,
    kSysNoResize = -8,
    kSysTitlePopup = -9,
};

// Gadget kind flags.
enum : std::uint32_t {
    kMenuImmediate = 0x00000002,
    kMenuSelected = 0x00000004,
    kMenuQuiet = 0x00000008,
    kMenuHidden = 0x00000010,
    kMenuSelectLocked = 0x00000020,
    kMenuRightButton = 0x00000040,
    kMenuTextBody = 0x00000080,
    kMenuSunken = 0x00000100,
    kMenuHGradient = 0x00000200,
    kMenuPopup = 0x00000400,
    kMenuFlat = 0x00000800,
    kMenuOwnColour = 0x00001000,
    kMenuVGradient = 0x00002000,
    kMenuRepeat = 0x00004000,
    kMenuDecoration = 0x00008000,
    kMenuFrame = 0x00018000,
    kMenuHSeparator = 0x00028000,
    kMenuVSeparator = 0x00048000,
    kMenuMiniSlider = 0x00080000,
    kMenuCheckBox = 0x00100000,
    kMenuGradientFill = 0x00400000,
    kMenuDisplayLut = 0x00800000,
    kMenuDialog = 0x08000000,
    kMenuStat = 0x10000000,
    kMenuDrag = 0x20000000,
    kMenuAction = 0x40000000,
};

// Label flags.
enum : std::uint32_t {
    kLabelLeftOut = 0x0001,
    kLabelRightOut = 0x0002,
    kLabelTop = 0x0004,
    kLabelBottom = 0x0008,
    kLabelCentred = 0x0010,
    kLabelVCentred = 0x0020,
    kLabelAbove = 0x0040,
    kLabelBelow = 0x0080,
    kLabelEngraved = 0x0100,
    kLabelOwnColour = 0x0200,
    kLabelLeftIn = 0x0400,
    kLabelRightIn = 0x0800,
    kLabelErase = 0x1000,
    kLabelReqCentred = 0x2000,
    kLabelUnderlined = 0x4000,
};

// Options of a text field.
enum : std::uint32_t {
    kTextReadOnly = 0x100,
};

struct HMenuText {
    Pixel colour = 0;             // 0: the scheme's selectable text colour
    cWString text;
    std::uint32_t options = 0;
    std::int32_t leftMargin = 3;
    std::int32_t topMargin = 5;
    std::int32_t cursor = -1;     // -1 while the field is not open
    std::int32_t firstVisible = 0;
    int (*keyHook)(const cWString& keys, HMenu*, HReq*, int code, int qualifiers) = nullptr;
    int (*validator)(HMenu*, HReq*) = nullptr;
    double openedAt = 0;
    cWString unit;
};

struct HMenuGradient {
    std::int32_t count;
    Pixel* colours;
};

struct HMenu {
    std::int16_t left, top, right, bottom;
    std::int32_t id;              // negative for system gadgets; 0 ends the system array
    std::uint32_t kind;
    MenuImage* icon;
    HMenuText* text;              // owned, text fields only
    Pixel colour;
    HMenuGradient* gradient;
    char* info;                   // help text, owned
    char* label;                  // owned
    std::uint32_t labelFlags;
    std::int16_t labelDx, labelDy;
    std::int32_t type;
    char* shortcutAction;         // not owned
    MenuImage* selectedIcon;
    char* infoAction;             // owned
    Pixel labelColour;
    std::int16_t imageDx, imageDy;
    RGBABlock* image;             // owned
    RGBABlock* selectedImage;     // owned
    std::uint32_t imageOptions;
    std::int32_t uniqueId;
    HReq* dockedReq;
    int (*pressHook)(HReq*, HMenu*, int button);
    int (*releaseHook)(HReq*, HMenu*, int result);
    std::int32_t mouseShape;      // -1 when none
    HSlider* slider;
    HTabs* tabs;
    int (*tabsFunction)(HReq*, HMenu*);
    HMenuBar* menuBar;
    int (*menuBarFunction)(HReq*, HMenu*);
    void (*freeFunction)(void*);
    void* freeData;
    int (*drawFunction)(HReq*, HMenu*);
    // The wheel over it: the big slider it moves (its id, 0 none), or passed
    // on beside the panels (requester/reqwheel.h).
    std::int32_t wheelSlider;
    std::int32_t wheelPasses;
};
