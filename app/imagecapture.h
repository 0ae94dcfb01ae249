// Importing pictures from a scanner or camera: the user picks a device, and
// each picture it gives goes to the acquired-image handler.
#pragma once

// Runs one import; says so when no device is found.
void MacOSXImageCapture();
