// File-name helpers: extensions. The question asked before an existing file
// is replaced, zorro, is in core/warn.h.
#pragma once

// Gives name the extension ext (with its dot): nothing when name already ends
// with ext (A-Z compared without case); otherwise, when the part after the last
// "/" holds a ".", name is cut at its last "." before ext is appended. Works in
// place: the buffer must have room for the longer name.
void FileNameAddExt(char* name, char const* ext);
