// Acquiring an image from a camera or a scanner.
//
// Stand-in: until image capture exists no device is offered and nothing is acquired.
#pragma once

inline void MacOSXImageCapture() {}
