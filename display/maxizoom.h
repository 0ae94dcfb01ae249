// Display windows of the current project.
//
// Until display windows exist none is opened.
#pragma once

// Opens a display window for the current project.
inline void OpenMultiMaxiZoom() {}
