// cWString, the program's text type: Unicode code points (32-bit wchar_t) held
// through a pooled cStrRep, at most 65535 characters. Copies are deep; default
// strings share the static empty representation _nilStrRep.
//
// Views (cSubWString, cConstSubWString) name a range of one string; writing through
// a cSubWString replaces that range. Out-of-range requests give the nil view
// (on _nilString), through which writing does nothing.
//
// 8-bit text: cWString(const char*, eDefault) decodes the process-wide 8-bit
// encoding (ISO 8859-15 unless changed); cWString(const char*, eUTF8) decodes
// UTF-8, the encoding of all text exchanged with the system (file names,
// environment, command line). The way back is cMBString (core/mbstring.h).
#pragma once

#include <cstdint>

template <class T>
class cArray;
class cWString;
class cSubWString;
class cConstSubWString;

// Storage of one string: length, capacity (both excluding the terminating 0),
// then the characters and a 0. Lives in a block of the string pool, except
// _nilStrRep.
struct cStrRep {
    uint16_t mLength;
    uint16_t mCapacity;
    wchar_t mChars[1]; // really mCapacity + 1 characters

    enum { kMaxLength = 65535 };

    // Each primitive replaces the representation `old` (or dst) that a string holds
    // and returns the one it must hold afterwards. _nilStrRep counts as no storage
    // and is never written or given back. A negative length means "up to the 0";
    // a null text counts as empty. Lengths are cut to kMaxLength.
    static cStrRep* Salloc(cStrRep* old, const wchar_t* text, int len, int reserve);
    static cStrRep* Scopy(cStrRep* dst, const cStrRep* src);
    static cStrRep* Scat(cStrRep* old, const wchar_t* a, int alen, const wchar_t* b, int blen);
    static cStrRep* Scat(cStrRep* old, const wchar_t* a, int alen, const wchar_t* b, int blen,
                         const wchar_t* c, int clen);

    // ASCII case changes. With src != dst, dst first becomes a copy of src.
    static cStrRep* Supcase(const cStrRep* src, cStrRep* dst);
    static cStrRep* Sdowncase(const cStrRep* src, cStrRep* dst);
    static cStrRep* Scapitalize(const cStrRep* src, cStrRep* dst);
};

// The shared empty representation: length 0, capacity 1, one 0 character.
extern cStrRep _nilStrRep;

// A representation from the pool with room for n characters and the terminator;
// only the capacity field is set.
cStrRep* Snew(int n);
// Gives a representation's block back to the pool (nothing for _nilStrRep or null).
void Sfree(cStrRep* rep);

class cWString {
public:
    // Conversion argument of the constructor from 8-bit text. eDefault and eAlternate
    // both decode the process-wide 8-bit encoding; eUTF8 decodes UTF-8 (bytes that
    // are not valid UTF-8 map to U+DC80 + byte, so system names survive a round trip),
    // and so does eDefault while the process-wide encoding is UTF-8.
    enum eConversion { eDefault = 0, eAlternate = 1, eUTF8 = 2 };

    constexpr cWString() noexcept : mRep(&_nilStrRep) {}
    cWString(const wchar_t* text);
    cWString(const wchar_t* text, int len);
    cWString(const char* text, eConversion conversion);
    cWString(const cWString& other);
    cWString(cWString&& other) noexcept : mRep(other.mRep) { other.mRep = &_nilStrRep; }
    cWString(const cConstSubWString& view);
    ~cWString();

    cWString& operator=(const cWString& other);
    cWString& operator=(cWString&& other) noexcept;
    cWString& operator=(const wchar_t* text);
    cWString& operator=(const cConstSubWString& view);
    cWString& operator+=(const cWString& other);
    cWString& operator+=(const wchar_t* text);
    cWString& operator+=(wchar_t c);

    int Length() const { return mRep->mLength; }
    int Capacity() const { return mRep->mCapacity; }
    bool IsEmpty() const { return mRep->mLength == 0; }
    // The characters, 0-terminated; valid until the string changes.
    const wchar_t* Chars() const { return mRep->mChars; }
    cStrRep* Rep() const { return mRep; }
    // Reads character i; outside 0..Length()-1 reports "invalid index" and yields 0
    // (Length() reads the terminating 0).
    wchar_t operator[](int i) const;

    // Index of c, or of the text (tlen -1: up to its 0), within [from, end);
    // from < 0 searches backwards for the last occurrence ending at or before end + from.
    // -1 when nothing matches, when end < 1 or the text is empty.
    int Search(int from, int end, wchar_t c) const;
    int Search(int from, int end, const wchar_t* text, int tlen = -1) const;

    // Views (position, length). See the file comment for the nil view.
    cSubWString operator()(int pos, int n);
    cConstSubWString operator()(int pos, int n) const;
    cSubWString Before(int n);
    cConstSubWString Before(int n) const;
    cSubWString From(int n);
    cConstSubWString From(int n) const;
    cSubWString After(int n);
    cConstSubWString After(int n) const;
    cSubWString Before(wchar_t c, int from);
    cConstSubWString Before(wchar_t c, int from) const;
    cSubWString After(wchar_t c, int from);
    cConstSubWString After(wchar_t c, int from) const;
    cSubWString After(const cWString& text, int from);
    cConstSubWString After(const cWString& text, int from) const;

    // Removes n characters at pos when the range lies inside the string.
    void Del(int pos, int n);
    // Removes the one occurrence of c found by Search(from, Length(), c).
    void Del(wchar_t c, int from);

    // Replaces every occurrence of pattern by replacement; returns the number replaced.
    int _GSub(const wchar_t* pattern, int plen, const wchar_t* replacement, int rlen);
    int GSub(const wchar_t* pattern, int plen, const wchar_t* replacement, int rlen)
    {
        return _GSub(pattern, plen, replacement, rlen);
    }

    // ASCII case changes in place.
    void Upcase();
    void Downcase();
    void Capitalize();

    // The leading number, read as core/textnumber.h reads it; 0 when there is none.
    int ToInt() const;
    double ToDouble() const;

    // Report of a misuse; does nothing.
    void Error(const wchar_t* message) const;

    // A string that takes over a representation returned by a cStrRep primitive
    // with no target storage, e.g. Adopt(cStrRep::Supcase(s.Rep(), nullptr)).
    static cWString Adopt(cStrRep* rep)
    {
        cWString s;
        s.mRep = rep;
        return s;
    }

    // The process-wide 8-bit encoding, numbered as by the Text Encoding Converter;
    // false when no converter can be made for it: text is then read and written
    // as UTF-8.
    [[nodiscard]] static bool SetEncodingToUseForCtorTakingChars(unsigned int base, unsigned int variant,
                                                                 unsigned int format);

private:
    friend class cSubWString;
    cStrRep* mRep;
};

// The string of every nil view; always holds _nilStrRep (never destroyed).
extern cWString& _nilString;

// Read-only view of a range of a string; valid while the string is unchanged.
class cConstSubWString {
public:
    cConstSubWString(const cWString* s, int pos, int len)
        : mString(s), mPosition(static_cast<uint16_t>(pos)), mLength(static_cast<uint16_t>(len))
    {
    }

    const cWString* String() const { return mString; }
    int Position() const { return mPosition; }
    int Length() const { return mLength; }
    bool IsNil() const { return mString == &_nilString; }
    // First character of the range (not 0-terminated at the range's end).
    const wchar_t* Chars() const { return mString->Chars() + mPosition; }

protected:
    const cWString* mString;
    uint16_t mPosition;
    uint16_t mLength;
};

// Writable view: assigning to it replaces the range in its string.
class cSubWString : public cConstSubWString {
public:
    cSubWString(cWString* s, int pos, int len) : cConstSubWString(s, pos, len) {}
    cSubWString(const cSubWString&) = default;

    // Replaces the range by text (len -1: up to its 0). source is the representation
    // the text belongs to, or null.
    void Assign(const cStrRep* source, const wchar_t* text, int len);
    cSubWString& operator=(const cWString& text)
    {
        Assign(text.Rep(), text.Chars(), text.Length());
        return *this;
    }
    cSubWString& operator=(const wchar_t* text)
    {
        Assign(nullptr, text, -1);
        return *this;
    }
    cSubWString& operator=(const cSubWString& view)
    {
        Assign(view.mString->Rep(), view.Chars(), view.Length());
        return *this;
    }
    cSubWString& operator=(const cConstSubWString& view)
    {
        Assign(view.String()->Rep(), view.Chars(), view.Length());
        return *this;
    }
};

// Comparisons: negative, 0 or positive, by code point.
int Compare(const cWString& a, const cWString& b);
int Compare(const cWString& a, const wchar_t* b);
int Compare(const cWString& a, const cConstSubWString& b);
int Compare(const cConstSubWString& a, const cConstSubWString& b);
// Case-insensitive (only A-Z fold); -1, 0 or 1; a proper prefix ranks after the longer text.
int ICompare(const cWString& a, const cWString& b);
int ICompare(const cWString& a, const wchar_t* b);
int ICompare(const cWString& a, const cWString& b, int n);
int wcsicmp(const wchar_t* a, const wchar_t* b);
int wcsnicmp(const wchar_t* a, const wchar_t* b, int n);

inline bool operator==(const cWString& a, const cWString& b) { return Compare(a, b) == 0; }
inline bool operator==(const cWString& a, const wchar_t* b) { return Compare(a, b) == 0; }

// out receives the pieces of text between occurrences of separator.
void Split(cArray<cWString>& out, const cWString& text, const cWString& separator);

cWString operator+(const cWString& a, const cWString& b);
cWString operator+(const cWString& a, const wchar_t* b);
// b is 8-bit text in the process-wide encoding.
cWString operator+(const cWString& a, const char* b);
