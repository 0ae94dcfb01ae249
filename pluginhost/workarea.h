// The work rectangle of the mounted plug-ins.
//
// Until plug-ins are mounted there is no work rectangle to reset.
#pragma once

// Resets every mounted plug-in's work rectangle to the whole image.
inline void ResetPlugInWorkArea() {}
