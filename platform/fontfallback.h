// The system's fonts for the characters the interface font lacks, in the
// order fontconfig prefers them for the interface font's family.
#pragma once

struct FT_FaceRec_;

// The face of an installed outline font that has the character, sized to
// points (at 72 dpi; left as it is when not above 0), or null when none has
// it. The candidates and their character sets are asked of fontconfig once,
// for the family of the first call; each face is opened once and kept until
// the program ends.
FT_FaceRec_* FallbackFace(char const* family, unsigned long character, double points);
// How many times fontconfig was asked for the candidates (once at most).
int FallbackFontSearches();
