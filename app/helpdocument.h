// The help document: localised text 66670 names it; it lies in the resource
// folder's "data" folder, preferably in the interface language's version.
#pragma once

#include "core/filesystempath.h"

// "data/<language>.<name>" when it exists, else "data/<name>"; found tells
// whether the answer exists.
cFileSystemPath HelpDocumentPath(bool* found);
