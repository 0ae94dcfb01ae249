// Preferences of the script panel and its entry editor, read at start-up
// (which also fills both script lists and opens the panel when it was open)
// and written at shut-down (which stores the user list and frees both lists).
#pragma once

void LoadQuorvelPrefs();
void SaveQuorvelPrefs();
void LoadEditQuorvelPrefs();
void SaveEditQuorvelPrefs();
