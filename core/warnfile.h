// A warning about a file: the localised text with the file's name in place of
// its "%s" (the name is never read as a format).
#pragma once

void WarnFile(int text, char const* name);
