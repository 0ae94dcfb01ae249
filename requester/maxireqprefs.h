// The maximized layout's preferences ([Zoom] "Maximize").
//
// Until the maximized layout exists there is nothing to save.
#pragma once

inline void SaveMaxiReqPrefs() {}
