// Changing the current video input device: every consumer of video is paused
// and resumed in a fixed order.
#pragma once

// When the triple differs from the current one: busy pointer, pause, store,
// resume. The current device number.
int SetCurrentVideoDevice(int device, int input, int mode);
// Displays of the current project, then of the others; keying paused; every
// requester told that video stops.
void PauseCurrentVideoDevice();
// Requesters told the new device; keying resumed; displays told it changed.
void UnPauseCurrentVideoDevice();
// Pause and resume with the busy pointer (after the preferences set the triple).
void RestartCurrentVideoDevice();
// The video device panel follows the current project.
void VideoDevice_ProjectChange();
