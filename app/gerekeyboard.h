// The keyboard dispatcher: a key message that no text field, keyboard hook or
// capturing requester took runs the actions bound to its key.
#pragma once

class cWString;

// What the dispatcher did with a key.
enum class eKeyDispatch {
    kNothing,   // no name
    kReleased,  // a key release: only a pending inverted click ends
    kAborted,   // escape: the current shape mode aborts
    kEntered,   // an enter key: the current shape mode validates
    kHeld,      // a pointer button is held: bound keys wait
    kRan,       // the key's actions ran
    kConsumed,  // a key of the list without actions
    kOffered,   // not in the list: offered to the requesters (message 230)
};

// code: the key code (kKeyReleaseFlag added for a release); text: what the key
// typed; qualifiers: 1 shift, 2 ctrl, 4 alt, 8 cmd; buttonHeld: a pointer
// button is down.
eKeyDispatch GereKeyboard(int code, cWString const& text, int qualifiers, int buttonHeld);
