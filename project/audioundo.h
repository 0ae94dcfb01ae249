// Undo records of the sound track and of the preview lock.
#pragma once

class cMultiProject;

// "Move Audio": the sound track started at start before it moved.
void MakeUndoMoveAudio(cMultiProject* project, double start);
// "Free Audio": the track of that file and start was freed.
void MakeUndoFreeAudio(char const* path, double start);
// "New Audio": the track of that file and start was loaded.
void MakeUndoAllocAudio(char const* path, double start);
// The preview proxy was locked (non-zero) or unlocked.
void MakeUndoLockProxy(int locked);
