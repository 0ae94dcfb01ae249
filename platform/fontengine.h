// The FreeType library behind the interface text and the outline fonts.
#pragma once

struct FT_LibraryRec_;
struct FT_FaceRec_;

// Started on first use and kept until the program ends; null when FreeType
// cannot start.
FT_LibraryRec_* FontEngine();

// A face of a font file (index: face in the file, named instance in bits 16
// and up), or null when the file cannot be read as a font. Free it with
// CloseFontFace.
FT_FaceRec_* OpenFontFace(char const* file, long index);
void CloseFontFace(FT_FaceRec_* face);
