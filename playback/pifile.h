// The host of the file-format modules: the TIFF module, listed under mode 15.
#pragma once

#include "core/loadrefusal.h"

struct RGBABlock;
struct cModeLine;
struct EMPIFile_Info_t;

// Once per process: appends one popup line per module (at most capacity lines
// in all), raising count.
void PIFile_Initialize(cModeLine* lines, int* count, int capacity);
// The mode of the first module that accepts the file (info filled), -1 when none.
int PIFile_Check(char const* path, EMPIFile_Info_t* info);
// Loads the file with the module that accepts it (its gauge closed after),
// saying nothing: why not (of an unknown kind when none accepts it).
cLoadRefusal PIFile_Load(char const* path, RGBABlock* block);
// Writes the block with the module of the mode, the busy pointer shown (the
// module's extension added when missing, an icon of at most 64 pixels when it
// asks for one, its gauge closed after): its result, -2 when no module has the mode.
int PIFile_FastSaveBlock(int mode, RGBABlock const* block, char const* path);
// The module's extension, null when no module has the mode.
char const* PIFile_GetExt(int mode);
// The module's options requester.
void PIFile_Select(int mode);
// Sets mode to the module's when a module's name begins the text (any case).
void PIFile_CheckPIName(char const* text, int* mode);
// Stops the modules started.
void PIFile_Exit();
