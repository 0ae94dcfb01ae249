// What a person would see in the main window, written as a PNG file.
#pragma once

// Writes the back buffer, flattened onto opaque as the window shows it, as an
// 8-bit RGB PNG. The file is written beside the path and renamed over it, so
// a failure leaves an existing file as it was. False when no screen is open
// or the file cannot be written.
bool HSaveScreenPNG(char const* path);
