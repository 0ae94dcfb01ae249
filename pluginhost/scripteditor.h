// The entry editor of the script panel: one user-list entry's path and mode.
#pragma once

struct HReq;

extern HReq* EditReq;
extern int Edit_Width;

// Opens the editor on user-list entry index (rebuilt when already open).
void OpenEditQuorvel(int index);
void CloseEditQuorvel();
int EditQuorvelFonc(HReq* req, int message, void* data);
void OpenEditQuorvelButton(HReq* req);
// Turns on the toggle of the edited entry's mode.
void CheckCurrentMode(HReq* req);
// The script at path, or with a null path one chosen in the script browser,
// as a new user-list entry (editing 0) or into the edited entry (editing 1).
void AddQuorvelScriptFromFileReq(char const* path, int editing);
