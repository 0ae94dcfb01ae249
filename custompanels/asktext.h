// The text requester of the panel menus and the command menu: an 8-bit
// buffer of 8192 bytes holding at most 4000 characters.
#pragma once

#include "core/wstring.h"

// Asks for a text under title, the field starting with start cut to what the
// requester holds; false (typed unchanged) when cancelled.
bool AskText(char const* title, cWString const& start, cWString& typed);
