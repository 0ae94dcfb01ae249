/*
 * Passes a key message to the first taker in a fixed order: user lock, display lock, open text
 * field, requester lock, then the keyboard hook or GereKeyboard. The earlier cases return, so a
 * key that ends a lock does not also trigger an action.
 */
#include "app/keymessage.h"

#include "app/gerekeyboard.h"
#include "app/messagemouse.h"
#include "core/mbstring.h"
#include "core/wstring.h"
#include "platform/intuimessage.h"
#include "platform/pointerstate.h"
#include "project/himage.h"
#include "requester/displaylock.h"
#include "requester/mouselock.h"
#include "requester/textfieldinput.h"

namespace {

void KeyReleased()
{
    sgKeyboardIsDown = 0;
    ClearInvertMouseClick();
}

} // namespace

void GereKeyMessage(IntuiMessage* message)
{
    if (HImage.userLock) {
        UnlockUser();
        KeyReleased();
        return;
    }
    // The down state is updated before the later checks, so a release they swallow still clears
    // it.
    if (message->Code & kKeyReleased)
        KeyReleased();
    else
        sgKeyboardIsDown = 1;

    if (HImage.displayLock) {
        cWString text = DeadKeyConvert(message);
        if (text.Length() == 1 && text[0] == L' ')
            LockDisplayOff();
        return;
    }
    if (HImage.activeMenu && HImage.activeReq) {
        GereTextMenu(HImage.activeReq, HImage.activeMenu, message);
        return;
    }
    if (HImage.lockReq)
        return;
    FaitQualifiers(message);
    cWString text = DeadKeyConvert(message);
    int code = int(message->Code);
    int qualifiers = int(message->Qualifier);
    int held = (BoutonG || BoutonD) ? 1 : 0;
    // A hook replaces GereKeyboard entirely and gets 8-bit text that lives only for the duration
    // of the call.
    if (HImage.keyboardHook) {
        cMBString text8(text);
        HImage.keyboardHook(code, text8.Chars(), qualifiers, held);
    } else {
        GereKeyboard(code, text, qualifiers, held);
    }
}
