// The folder the script plug-in takes its scripts from.
#pragma once

// Sets the script folder (a copy of the 8-bit path is kept); null leaves it unchanged.
void ChangeQuorvelDir(char const* folder);
// The script folder; empty until set.
char const* QuorvelDir();
