// The main bar's time button.
//
// Stand-in: until the main bar exists there is no button to redraw.
#pragma once

class cMultiProject;

// The proxy state of a project changed.
inline void MMBProxyChange(cMultiProject*, int) {}
