// Key messages of the main loop: to the display lock, the open text field, the
// keyboard hook or the keyboard dispatcher.
#pragma once

struct IntuiMessage;

void GereKeyMessage(IntuiMessage* message);
