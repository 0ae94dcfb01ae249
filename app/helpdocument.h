// The help document: localised text 66670 names it; it lies in the resource
// folder's "data" folder, preferably in the interface language's version.
// And the opening of it, or of a web address, with the desktop's programs.
#pragma once

#include "core/filesystempath.h"

// "data/<language>.<name>" when it exists, else "data/<name>"; found tells
// whether the answer exists.
cFileSystemPath HelpDocumentPath(bool* found);

// Opens the help document; says why when it is missing or no program opens it.
void OpenHelpDocument();
// Whether a web address is given (the menu line is greyed out without one).
bool HasWebAddress(char const* address);
// Opens a web address; says why when no program opens it.
void OpenWebAddress(char const* address);
