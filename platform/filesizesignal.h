// Writes past the file-size limit.
#pragma once

// Makes a write past the process's file-size limit fail with EFBIG, as any
// other failed write, instead of ending the program: the save that meets the
// limit reports it and the file that was there before stays.
void IgnoreFileSizeSignal();
