// Files dropped on the main window.
#pragma once

struct IntuiMessage;

// Offers the message's file list to the requester under the pointer (message
// 218); when none takes it, loads each file as a project (a beep for a file
// that cannot be read). Frees the list.
void GereDroppedFiles(IntuiMessage* message);
// The file a dropped name stands for: a leading double quote and, after the
// trailing blanks, a closing one are removed. Writes into name; returns it.
char* DroppedFileName(char* name, char** restoreAt);
