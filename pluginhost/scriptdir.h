// The folder the script panel takes its scripts from.
#pragma once

// Sets the script folder (a copy of the 8-bit path, at most 4095 bytes); null
// leaves it unchanged.
void ChangeQuorvelDir(char const* folder);
// The script folder; "quorvel" until set.
char const* QuorvelDir();
