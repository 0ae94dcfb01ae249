// Display windows of the current project.
//
// Stand-in: until display windows exist none is opened.
#pragma once

// Opens a display window for the current project.
inline void OpenMultiMaxiZoom() {}
