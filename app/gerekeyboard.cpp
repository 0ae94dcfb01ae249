/*
 * Turns a key message into a name and puts it through a fixed series of tests: release, escape,
 * enter, held button, bound key, then the default key map. The order matters, because a match
 * returns at once; a binding for escape or for one of the listed enter names is therefore not
 * reached.
 */
#include "app/gerekeyboard.h"

#include "app/actiontargets.h"
#include "app/keymap.h"
#include "app/keynames.h"
#include "app/keytable.h"
#include "core/mbstring.h"
#include "core/wstring.h"
#include "platform/pointerstate.h"
#include "project/himage.h"
#include "requester/reqbroadcast.h"

#include <string>
#include <strings.h>

eKeyDispatch GereKeyboard(int code, cWString const& text, int qualifiers, int buttonHeld)
{
    cWString const name = FaitKeyName(code, text, qualifiers);
    if (name.IsEmpty())
        return eKeyDispatch::kNothing;
    std::string const name8 = KeyText8(name);
    if (strncasecmp(name8.c_str(), "keyup", 5) == 0) {
        ClearInvertMouseClick();
        return eKeyDispatch::kReleased;
    }
    if (name8 == "escape") {
        if (HImage.CurrentShape)
            ShapeModeAbort(HImage.CurrentShape);
        return eKeyDispatch::kAborted;
    }
    for (char const* enter : {"enter", "shift enter", "ctrl enter", "ctrl shift enter", "alt enter"}) {
        if (name8 == enter) {
            if (HImage.CurrentShape)
                ShapeModeEnter(HImage.CurrentShape);
            return eKeyDispatch::kEntered;
        }
    }
    // Tested after release, escape and enter, so those still work while a pointer button is down.
    if (buttonHeld)
        return eKeyDispatch::kHeld;
    if (KeyFoncRec* binding = FindKeyFonc(KeyFonc(), name8.c_str())) {
        // A binding with an empty action list still takes the key, which keeps it from the default
        // key map.
        if (binding->actions.empty())
            return eKeyDispatch::kConsumed;
        // The list is copied: an action may change the key map.
        std::string const actions = binding->actions;
        CallFoncName(actions.c_str());
        return eKeyDispatch::kRan;
    }
    GereDefaultKeyMapCode(code, cMBString(text).Chars(), qualifiers, 0);
    return eKeyDispatch::kOffered;
}
