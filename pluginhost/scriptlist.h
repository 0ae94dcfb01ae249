// The two script lists of the script panel: the scripts of the script folder
// and the user's own list, kept in the configuration and in list files (".agc").
#pragma once

#include <memory>
#include <string>
#include <vector>

// One row: a path to a script (maybe followed by a blank and its arguments) or
// to any other file, and the canvas input the script takes (0 none, 1 point,
// 2 draw, 3 line, 4 rectangle, 5 circle; other numbers come from a header).
struct Quorvel {
    std::string name;
    int mode = 0;
};

using QuorvelList = std::vector<std::unique_ptr<Quorvel>>;

// List 0 is the folder list, 1 the user list.
QuorvelList& QuorvelEntries(int list);
int QuorvelCount(int list);
// Entry n of the list; null outside it.
Quorvel* QuorvelAt(int list, int n);
// The position of the entry in its list; -1 when it is in neither.
int QuorvelIndex(int list, Quorvel const* entry);
// Removes and frees entry n of the list.
void RemoveQuorvel(int list, int n);
void FreeQuorvelList(int list);

// The selected entry (null for none) and the entry being edited.
extern Quorvel* CurrentQuorvel;
extern Quorvel* EditQuorvel;

// editing 1: the edited entry (when there is one) takes the name and mode;
// editing 0: a new entry is appended to the list; other values change nothing.
void AddQuorvelFile(char const* name, int mode, int list, int editing);
// Appends the user-list entries named by "Cmd0", "Cmd1", … of the file's section
// "Commands" up to the first missing or empty one, each through its header.
// 1 when read, 0 (with a warning) when the file is missing or unreadable.
[[nodiscard]] int ReadAGCFile(char const* path);
// The user list replaced by the file's entries; a file that is missing or
// unreadable leaves the list as it was (with a warning). 1 when read.
[[nodiscard]] int LoadAGCList(char const* path);
// Writes the user list into section "Commands" of a list file, replacing what
// that section held. 1 when written.
[[nodiscard]] int WriteAGCFile(char const* path);
// Fills the folder list from the script folder (not its sub-folders).
void ScanQuorvelFile();
