// The typed command strings of custom panel buttons: a prefix ending with a
// colon (letters A to Z compared without case) followed by the argument.
#pragma once

#include "core/array.h"
#include "core/auid.h"
#include "core/wstring.h"

// Whether cmd begins with the whole prefix.
bool IsCmdType(cWString const& cmd, wchar_t const* prefix);
// The argument after prefix.
cWString CmdArgument(cWString const& cmd, wchar_t const* prefix);
// The identifier an argument names: a 36-character identifier text, else null.
cAuid CmdIdentifier(cWString const& argument);

// An alias argument split into its first word (or quoted phrase) and the
// rest, white space before each removed; no parts for a blank text.
cArray<cWString> ParseCMD(cWString text);
