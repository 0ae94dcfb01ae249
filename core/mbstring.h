// 8-bit text at the program's edges.
//
// cMBString is the 8-bit copy of a wide text. By default (eDefault, eAlternate)
// characters 1 to 255 become the byte of the same value and every other character
// a blank, whatever the process-wide encoding, unless that encoding is UTF-8 (as
// the shipped texts name it): then the default form is UTF-8 too, as eUTF8 gives
// it, so interface text goes to 8 bits and back unchanged. With eUTF8 it is UTF-8, the form for everything handed to the system
// (paths, environment, window titles, clipboard, command line); U+DC80..U+DCFF go
// back to the single bytes 0x80..0xFF that cWString(text, eUTF8) made of them.
//
// The way in, cWString(const char*, eConversion), is declared in core/wstring.h.
#pragma once

#include "core/wstring.h"

class cMBString {
public:
    explicit cMBString(const cWString& s, cWString::eConversion conversion = cWString::eDefault);
    explicit cMBString(const wchar_t* text, cWString::eConversion conversion = cWString::eDefault);
    cMBString(const cMBString& other);
    cMBString& operator=(const cMBString& other);
    ~cMBString();

    // The bytes, 0-terminated; valid while this object lives.
    const char* Chars() const { return mText; }
    int Length() const { return mLength; }

private:
    void Make(const wchar_t* text, cWString::eConversion conversion);

    char* mText;
    int mLength;
};

// 8-bit text of the process-wide encoding (up to its 0) to characters in out,
// which holds at least 4097 characters; at most 4096 UTF-16 units are converted.
// Returns the number of characters written before the 0 (0 also on failure).
// With rebuild, or with a null text or out, it only (re)builds the converter.
int Convert(const char* text, wchar_t* out, bool rebuild);

// The default 8-bit form of text (see cMBString). With a null out, returns the
// number of bytes; otherwise writes them and a 0 byte and returns their number.
int WCharStringToMultiByteString(char* out, const wchar_t* text, int unused);

// UTF-8 form of text. With a null out, returns the number of bytes; otherwise
// writes them and a 0 byte and returns their number.
int WCharStringToUTF8(char* out, const wchar_t* text);

// Single-byte helpers: one byte per character.
int _mbclen(const char* c);
const char* _mbsinc(const char* p);
char* _mbsinc(char* p);
// 1 for tab, line feed, vertical tab, form feed, carriage return and blank.
int _ismbcspace(unsigned int c);
