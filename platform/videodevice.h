// The current video input device around a project change.
//
// Stand-in: until video devices exist there is no device to pause or to tell.
#pragma once

// The device is about to change with the current project / has changed.
inline void PauseCurrentVideoDevice() {}
inline void UnPauseCurrentVideoDevice() {}
// The video device panel follows the current project.
inline void VideoDevice_ProjectChange() {}
