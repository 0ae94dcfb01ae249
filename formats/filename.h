// File-name helpers of the image file formats: extensions and the question
// asked before an existing file is replaced.
#pragma once

class cFileSystemPath;

// Gives name the extension ext (with its dot): nothing when name already ends
// with ext (A-Z compared without case); otherwise, when the part after the last
// "/" holds a ".", name is cut at its last "." before ext is appended. Works in
// place: the buffer must have room for the longer name.
void FileNameAddExt(char* name, char const* ext);

// Whether an existing file at name may be replaced: 0 to go on and write, 1 to
// keep the file. Headless, questions are off: the answer is 0.
int zorro(char const* name);
// 0 when no file exists at path; otherwise whether zorro(name) is non-zero.
int zorro(cFileSystemPath const& path);
