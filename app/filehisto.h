// The file history: the paths of the projects and movies the user opened or
// saved, most recent first. The File menu lists the first ten; section
// [FileHisto] keeps it between sessions ("Project 0" is the most recent, at
// most 64 entries). Interface thread only.
#pragma once

#include "core/wstring.h"

// Records a path: a listed path equal to it without regard to case moves to
// the head keeping its own text; otherwise a new entry heads the list.
void FileHistoSet(cWString const& path);
// The path of entry n (0 the most recent); empty when there is none.
cWString FileHistoEnum(int n);
// Start-up: appends the stored entries in order, up to the first missing or
// empty key.
void FileHistoInit();
// Shut-down (when preferences are saved): stores the first 64 entries and
// empties the list.
void FileHistoClose();
// Empties the list without storing it.
void FileHistoClear();
