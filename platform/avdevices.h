#pragma once

// Registers libavdevice's input and output devices (the v4l2 muxer and demuxer)
// with libavformat. The library is opened on first use only: most runs never touch
// a device, and linking it would load its large tree of libraries at every start.
// False when the library cannot be had.
bool RegisterAvDevices();
