// Operations on cWString: searching, views and writing through them, deleting,
// case changes, comparisons, splitting, substitution, numbers, concatenation.
#include "core/array.h"
#include "core/textnumber.h"
#include "core/wstring.h"

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <functional>
#include <locale.h>

namespace {

inline int TextLength(const wchar_t* text, int len)
{
    if (!text)
        return 0;
    if (len < 0) {
        size_t n = std::wcslen(text);
        return n > cStrRep::kMaxLength ? int(cStrRep::kMaxLength) : int(n);
    }
    return len;
}

inline void Move(wchar_t* dst, const wchar_t* src, int n)
{
    if (n > 0 && src && dst != src)
        std::memmove(dst, src, sizeof(wchar_t) * size_t(n));
}

inline bool IsUpper(wchar_t c) { return c >= L'A' && c <= L'Z'; }
inline bool IsLower(wchar_t c) { return c >= L'a' && c <= L'z'; }
inline bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
inline bool IsAlnum(wchar_t c) { return IsUpper(c) || IsLower(c) || IsDigit(c); }
inline wchar_t Fold(wchar_t c) { return IsUpper(c) ? wchar_t(c + 32) : c; }

// Difference of two characters as a C comparison result, without overflow.
inline int Diff(wchar_t a, wchar_t b)
{
    long long d = static_cast<long long>(a) - static_cast<long long>(b);
    if (d > INT_MAX)
        return INT_MAX;
    if (d < INT_MIN)
        return INT_MIN;
    return static_cast<int>(d);
}

struct cRange {
    int pos;
    int len;
    bool nil;
};
constexpr cRange kNil = {0, 0, true};
constexpr cRange kEmpty = {0, 0, false};

inline cRange Make(int pos, int len) { return {pos, len, false}; }

cRange SubRange(int length, int pos, int n)
{
    return (pos >= 0 && n >= 0 && pos + n <= length) ? Make(pos, n) : kNil;
}

cRange BeforeRange(int length, int n)
{
    return (n >= 0 && n <= length) ? Make(0, n) : kNil;
}

cRange FromRange(int length, int n)
{
    if (n < 0)
        return kNil;
    return n >= length ? kEmpty : Make(n, length - n);
}

cRange AfterRange(int length, int n)
{
    if (n < -1)
        return kNil;
    return n + 1 >= length ? kEmpty : Make(n + 1, length - n - 1);
}

cRange BeforeCharRange(const cWString& s, wchar_t c, int from)
{
    int i = s.IsEmpty() ? -1 : s.Search(from, s.Length(), c);
    return i < 0 ? kEmpty : Make(0, i);
}

cRange AfterCharRange(const cWString& s, wchar_t c, int from)
{
    int i = s.IsEmpty() ? -1 : s.Search(from, s.Length(), c);
    return i < 0 ? kNil : Make(i + 1, s.Length() - i - 1);
}

cRange AfterTextRange(const cWString& s, const cWString& t, int from)
{
    int i = s.Search(from, s.Length(), t.Chars(), t.Length());
    return i < 0 ? kNil : Make(i + t.Length(), s.Length() - i - t.Length());
}

inline cSubWString View(cWString* s, cRange r)
{
    return r.nil ? cSubWString(&_nilString, 0, 0) : cSubWString(s, r.pos, r.len);
}

inline cConstSubWString View(const cWString* s, cRange r)
{
    return r.nil ? cConstSubWString(&_nilString, 0, 0) : cConstSubWString(s, r.pos, r.len);
}

} // namespace

// ---- access and searching ----

wchar_t cWString::operator[](int i) const
{
    if (i < 0 || i > Length() - 1) {
        Error(L"invalid index");
        return 0; // index == Length() reads the terminating 0; others read nothing
    }
    return mRep->mChars[i];
}

void cWString::Error(const wchar_t*) const {}

int cWString::Search(int from, int end, wchar_t c) const
{
    if (end > Length())
        end = Length();
    if (end < 1)
        return -1;
    const wchar_t* s = Chars();
    if (from >= 0) {
        for (int i = from; i < end; ++i)
            if (s[i] == c)
                return i;
    } else {
        int last = end + from;
        for (int i = last; i >= 0; --i)
            if (s[i] == c)
                return i;
    }
    return -1;
}

int cWString::Search(int from, int end, const wchar_t* text, int tlen) const
{
    tlen = TextLength(text, tlen);
    if (end > Length())
        end = Length();
    if (end < 1 || tlen < 1)
        return -1;
    const wchar_t* s = Chars();
    auto matches = [&](int i) {
        return std::wmemcmp(s + i, text, size_t(tlen)) == 0;
    };
    if (from >= 0) {
        for (int i = from; i + tlen <= end; ++i)
            if (matches(i))
                return i;
    } else {
        // The last occurrence whose last character lies at or before end + from.
        int last = end + from - tlen + 1;
        if (last > end - tlen)
            last = end - tlen;
        for (int i = last; i >= 0; --i)
            if (matches(i))
                return i;
    }
    return -1;
}

// ---- views ----

cSubWString cWString::operator()(int pos, int n) { return View(this, SubRange(Length(), pos, n)); }
cConstSubWString cWString::operator()(int pos, int n) const { return View(this, SubRange(Length(), pos, n)); }
cSubWString cWString::Before(int n) { return View(this, BeforeRange(Length(), n)); }
cConstSubWString cWString::Before(int n) const { return View(this, BeforeRange(Length(), n)); }
cSubWString cWString::From(int n) { return View(this, FromRange(Length(), n)); }
cConstSubWString cWString::From(int n) const { return View(this, FromRange(Length(), n)); }
cSubWString cWString::After(int n) { return View(this, AfterRange(Length(), n)); }
cConstSubWString cWString::After(int n) const { return View(this, AfterRange(Length(), n)); }
cSubWString cWString::Before(wchar_t c, int from) { return View(this, BeforeCharRange(*this, c, from)); }
cConstSubWString cWString::Before(wchar_t c, int from) const { return View(this, BeforeCharRange(*this, c, from)); }
cSubWString cWString::After(wchar_t c, int from) { return View(this, AfterCharRange(*this, c, from)); }
cConstSubWString cWString::After(wchar_t c, int from) const { return View(this, AfterCharRange(*this, c, from)); }
cSubWString cWString::After(const cWString& t, int from) { return View(this, AfterTextRange(*this, t, from)); }
cConstSubWString cWString::After(const cWString& t, int from) const { return View(this, AfterTextRange(*this, t, from)); }

void cSubWString::Assign(const cStrRep* source, const wchar_t* text, int len)
{
    cWString* s = const_cast<cWString*>(mString);
    if (s == &_nilString)
        return;
    len = TextLength(text, len);
    cStrRep* rep = s->mRep;
    int pos = mPosition;
    int vlen = mLength;
    int oldLength = rep->mLength;
    if (pos > oldLength)
        return; // the view no longer fits its string
    if (pos + vlen > oldLength)
        vlen = oldLength - pos;
    if (oldLength - vlen + len > cStrRep::kMaxLength)
        len = cStrRep::kMaxLength - (oldLength - vlen);
    int newLength = oldLength - vlen + len;
    int tail = oldLength - pos - vlen; // characters after the range

    // Text inside the string being changed is copied into a new representation.
    std::less<const wchar_t*> less;
    bool inside = source == rep ||
                  (text && !less(text, rep->mChars) && less(text, rep->mChars + rep->mCapacity + 1));
    if (inside || newLength >= rep->mCapacity) {
        cStrRep* fresh = Snew(newLength);
        Move(fresh->mChars, rep->mChars, pos);
        Move(fresh->mChars + pos, text, len);
        Move(fresh->mChars + pos + len, rep->mChars + pos + vlen, tail);
        fresh->mChars[newLength] = 0;
        fresh->mLength = static_cast<uint16_t>(newLength);
        Sfree(rep);
        s->mRep = fresh;
        return;
    }
    if (rep == &_nilStrRep)
        return; // empty result on the shared empty representation: nothing to write
    wchar_t* at = rep->mChars + pos;
    if (len <= vlen) {
        Move(at, text, len);
        Move(at + len, at + vlen, tail + 1);
    } else {
        Move(at + len, at + vlen, tail + 1); // memmove copies from the back when moving up
        Move(at, text, len);
    }
    rep->mLength = static_cast<uint16_t>(newLength);
}

// ---- deleting ----

void cWString::Del(int pos, int n)
{
    int length = Length();
    if (pos < 0 || n <= 0 || pos + n > length)
        return;
    wchar_t* s = mRep->mChars;
    Move(s + pos, s + pos + n, length - pos - n + 1);
    mRep->mLength = static_cast<uint16_t>(length - n);
}

void cWString::Del(wchar_t c, int from)
{
    if (IsEmpty())
        return;
    int i = Search(from, Length(), c);
    if (i >= 0)
        Del(i, 1);
}

// ---- case changes ----

namespace {

cStrRep* Prepare(const cStrRep* src, cStrRep* dst)
{
    if (src == dst)
        return dst;
    return cStrRep::Salloc(dst, src->mChars, src->mLength, src->mLength);
}

} // namespace

cStrRep* cStrRep::Supcase(const cStrRep* src, cStrRep* dst)
{
    cStrRep* rep = Prepare(src, dst);
    for (int i = 0; i < rep->mLength; ++i)
        if (IsLower(rep->mChars[i]))
            rep->mChars[i] -= 32;
    return rep;
}

cStrRep* cStrRep::Sdowncase(const cStrRep* src, cStrRep* dst)
{
    cStrRep* rep = Prepare(src, dst);
    for (int i = 0; i < rep->mLength; ++i)
        if (IsUpper(rep->mChars[i]))
            rep->mChars[i] += 32;
    return rep;
}

cStrRep* cStrRep::Scapitalize(const cStrRep* src, cStrRep* dst)
{
    cStrRep* rep = Prepare(src, dst);
    wchar_t* s = rep->mChars;
    int n = rep->mLength;
    int i = 0;
    while (i < n) {
        if (!IsAlnum(s[i])) {
            ++i;
            continue;
        }
        if (IsLower(s[i]))
            s[i] -= 32;
        ++i;
        while (i < n && (IsAlnum(s[i]) || s[i] == L'\'')) {
            if (IsUpper(s[i]))
                s[i] += 32;
            ++i;
        }
        ++i; // the character that ends the word is passed over
    }
    return rep;
}

void cWString::Upcase() { mRep = cStrRep::Supcase(mRep, mRep); }
void cWString::Downcase() { mRep = cStrRep::Sdowncase(mRep, mRep); }
void cWString::Capitalize() { mRep = cStrRep::Scapitalize(mRep, mRep); }

// ---- comparisons ----

int Compare(const cWString& a, const cWString& b)
{
    const wchar_t* p = a.Chars();
    const wchar_t* q = b.Chars();
    while (*p && *p == *q)
        ++p, ++q;
    return Diff(*p, *q);
}

int Compare(const cWString& a, const wchar_t* b)
{
    if (!b)
        return a.IsEmpty() ? 0 : 1;
    const wchar_t* p = a.Chars();
    while (*p && *p == *b)
        ++p, ++b;
    return Diff(*p, *b);
}

namespace {

int CompareRanges(const wchar_t* a, int alen, const wchar_t* b, int blen)
{
    int n = alen < blen ? alen : blen;
    for (int i = 0; i < n; ++i)
        if (a[i] != b[i])
            return Diff(a[i], b[i]);
    return alen - blen;
}

} // namespace

int Compare(const cWString& a, const cConstSubWString& b)
{
    return CompareRanges(a.Chars(), a.Length(), b.Chars(), b.Length());
}

int Compare(const cConstSubWString& a, const cConstSubWString& b)
{
    return CompareRanges(a.Chars(), a.Length(), b.Chars(), b.Length());
}

int wcsicmp(const wchar_t* a, const wchar_t* b)
{
    if (!a)
        a = L"";
    if (!b)
        b = L"";
    for (;; ++a, ++b) {
        if (!*a)
            return *b ? 1 : 0; // the end of a text ranks above every character
        if (!*b)
            return -1;
        wchar_t x = Fold(*a), y = Fold(*b);
        if (x != y)
            return x < y ? -1 : 1;
    }
}

int wcsnicmp(const wchar_t* a, const wchar_t* b, int n)
{
    if (!a || !b)
        return 0;
    for (int i = 0; i < n && a[i] && b[i]; ++i) {
        wchar_t x = Fold(a[i]), y = Fold(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

int ICompare(const cWString& a, const cWString& b) { return wcsicmp(a.Chars(), b.Chars()); }
int ICompare(const cWString& a, const wchar_t* b) { return wcsicmp(a.Chars(), b); }
int ICompare(const cWString& a, const cWString& b, int n) { return wcsnicmp(a.Chars(), b.Chars(), n); }

// ---- splitting and substitution ----

void Split(cArray<cWString>& out, const cWString& text, const cWString& separator)
{
    cWString copy(text); // text may be an element of out
    out = cArray<cWString>(); // drops the strings and the buffer
    int length = copy.Length();
    if (length == 0)
        return;
    int seplen = separator.Length();
    int pos = 0;
    do {
        int i = copy.Search(pos, length, separator.Chars(), seplen);
        if (i < 0)
            i = length;
        out.Append(cWString(copy.Chars() + pos, i - pos));
        pos = i + seplen;
    } while (pos < length);
}

int cWString::_GSub(const wchar_t* pattern, int plen, const wchar_t* replacement, int rlen)
{
    plen = TextLength(pattern, plen);
    rlen = TextLength(replacement, rlen);
    int length = Length();
    if (length == 0 || plen < 1 || plen > length)
        return 0;

    const wchar_t* s = Chars();
    cStrRep* built = nullptr;
    int used = 0;
    // Appends n characters to the result, enlarging it when needed.
    auto append = [&](const wchar_t* text, int n, int rest) {
        int need = used + n + rest;
        if (need > cStrRep::kMaxLength)
            need = cStrRep::kMaxLength;
        if (n > need - used)
            n = need - used;
        if (!built || need > built->mCapacity) {
            cStrRep* bigger = Snew(need + need / 2 > cStrRep::kMaxLength ? int(cStrRep::kMaxLength)
                                                                         : need + need / 2);
            if (built) {
                Move(bigger->mChars, built->mChars, used);
                Sfree(built);
            }
            built = bigger;
        }
        Move(built->mChars + used, text, n);
        used += n;
    };

    int count = 0;
    int pos = 0;
    while (length - pos >= plen) {
        int i = Search(pos, length, pattern, plen);
        if (i < 0)
            break;
        ++count;
        append(s + pos, i - pos, rlen + (length - i - plen));
        append(replacement, rlen, length - i - plen);
        pos = i + plen;
    }
    if (count == 0)
        return 0;
    append(s + pos, length - pos, 0);
    built->mChars[used] = 0;
    built->mLength = static_cast<uint16_t>(used);

    if (mRep != &_nilStrRep && used <= mRep->mCapacity) {
        std::memcpy(mRep->mChars, built->mChars, sizeof(wchar_t) * size_t(used + 1));
        mRep->mLength = built->mLength;
        Sfree(built);
    } else {
        Sfree(mRep);
        mRep = built;
    }
    return count;
}

// ---- numbers ----

namespace {

// The text up to its first character beyond ASCII, which is never part of a number.
std::string NumberText(const cWString& s)
{
    std::string text;
    for (int i = 0; i < s.Length() && s[i] > 0 && s[i] < 128; ++i)
        text += static_cast<char>(s[i]);
    return text;
}

} // namespace

int cWString::ToInt() const
{
    return TextInt(NumberText(*this).c_str());
}

double cWString::ToDouble() const
{
    return TextReal(NumberText(*this).c_str());
}

// ---- concatenation ----

cWString operator+(const cWString& a, const cWString& b)
{
    cStrRep* rep = cStrRep::Scat(nullptr, a.Chars(), a.Length(), b.Chars(), b.Length());
    return cWString::Adopt(rep);
}

cWString operator+(const cWString& a, const wchar_t* b)
{
    cStrRep* rep = cStrRep::Scat(nullptr, a.Chars(), a.Length(), b, -1);
    return cWString::Adopt(rep);
}
