// A project's thumbnail.
//
// Until the project file code builds thumbnails, a project has none.
#pragma once

class cMultiProject;
struct RGBABlock;

// A new block holding the project's thumbnail; null when none can be made.
inline RGBABlock* FaitProjectIcon(cMultiProject*)
{
    return nullptr;
}
