// The work rectangle of the mounted plug-ins.
#pragma once

// Resets every mounted plug-in's work rectangle to the whole page.
void ResetPlugInWorkArea();
