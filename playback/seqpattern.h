// Numbered still sequences: the name of one member (shot0001.tga, or a time code
// reel_01-00-02-05.tga) turned into a pattern that finds the run of existing
// members and makes the name of any frame number.
//
// The name is never used as a format: the pattern keeps the text before the
// number, the number field and the text after it apart, and only the number is
// printed.
#pragma once

#include <cstddef>
#include <string>

struct SeqPattern {
    // Names are at most this long (terminating zero included).
    static constexpr std::size_t kMaxName = 4096;

    std::string mPrefix;     // text before the number field
    std::string mSuffix;     // text after it, extension included
    int mDigits = 0;         // zero-padded width of the field, 0 for no padding
    int mTimeCode = 0;       // 1: the field is HH s MM s SS s FF
    char mSeparator = ':';   // of a time code
    int mFirst = 0;          // number of the first member (before a scan: the named one)
    int mLast = 0;           // first missing number above the run (after a scan)
    int mCount = 0;          // members found
    int mStep = 0;           // difference between consecutive members
    int mSingle = 0;         // 1: the name holds no number, the pattern is that one file
    int mIndex = 0;          // index of the named member within the run

    // The name of frame number n; empty when it would be longer than kMaxName - 1.
    std::string MakeName(int n) const;
};

// The pattern of a name; with create, a name without number gets a five-digit
// field counting from 1 (for writing). Null only when memory runs out.
SeqPattern* OpenPatternSequence(char const* name, int create);
// Finds the members around the named one at the smallest step from 1 to 10 that
// gives two; sets first, last, count, step and index; returns the count.
int scanPattern(SeqPattern* pattern);
// Writes the name of number n into out (size bytes): 1, or 0 (out empty) when it
// does not fit.
int makestringPattern(SeqPattern* pattern, int n, char* out, std::size_t size = SeqPattern::kMaxName);
void closePattern(SeqPattern* pattern);

// The frame rate time codes are counted in: the current project's, 25 when there
// is none or it is not above 0.
double SeqPatternRate();
