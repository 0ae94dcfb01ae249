// Storage of cWString: the representation primitives on the block pool.
#include "core/wstring.h"

#include "core/allocpool.h"

#include <cstring>
#include <cwchar>
#include <functional>

cStrRep _nilStrRep = {0, 1, {0}};

namespace {

// _nilString is never destroyed, so nil views stay readable during static destruction.
union cNilStringHolder {
    cWString mString;
    constexpr cNilStringHolder() : mString() {}
    ~cNilStringHolder() {}
};
// Initialised at compile time, so static constructors in other files can already use _nilString.
constinit cNilStringHolder sgNilString;

// Turns the shared empty representation into null, meaning no storage to reuse. Its capacity of 1
// would otherwise let a one-character text be written into it.
inline cStrRep* Storage(cStrRep* rep)
{
    return rep == &_nilStrRep ? nullptr : rep;
}

inline int TextLength(const wchar_t* text, int len)
{
    if (!text)
        return 0;
    if (len < 0) {
        // A longer text is cut here, before the size_t is narrowed to int.
        size_t n = std::wcslen(text);
        return n > cStrRep::kMaxLength ? int(cStrRep::kMaxLength) : int(n);
    }
    return len;
}

// Whether p points into rep's current text (first character up to, not including, its length).
inline bool PointsInto(const wchar_t* p, const cStrRep* rep)
{
    if (!p || !rep)
        return false;
    // std::less orders pointers into unrelated blocks too, which the built-in < does not promise.
    std::less<const wchar_t*> less;
    return !less(p, rep->mChars) && less(p, rep->mChars + rep->mLength);
}

// The ranges may overlap, so memmove is needed. Equal pointers mean the text is already in place,
// as when appending to a string within its own block.
inline void Move(wchar_t* dst, const wchar_t* src, int n)
{
    if (n > 0 && src && dst != src)
        std::memmove(dst, src, sizeof(wchar_t) * size_t(n));
}

} // namespace

cWString& _nilString = sgNilString.mString;

cStrRep* Snew(int n)
{
    if (n < 0)
        n = 0;
    // Room for the two 16-bit fields, n characters and the 0, with 8 bytes to spare: n = 10 needs
    // 48 bytes and asks for 56. The capacity below subtracts the same 16.
    size_t bytes = 4 * size_t(n) + 16;
    void* payload = cAllocPool::Take(bytes);
    cStrRep* rep = static_cast<cStrRep*>(payload);
    size_t blockBytes = cAllocPool::BlockBytes(cAllocPool::ClassFor(bytes));
    // Only the low 16 bits are kept: 65532 for every block of 2^18 bytes and more.
    rep->mCapacity = static_cast<uint16_t>((blockBytes - 16) / 4);
    return rep;
}

void Sfree(cStrRep* rep)
{
    if (rep && rep != &_nilStrRep)
        cAllocPool::Give(rep);
}

// The recorded length is the larger of len and reserve, not just the text's: "abc" with reserve 10
// gives length 10, with zeros from index 3 through 10. A reserve of -1 adds nothing.
cStrRep* cStrRep::Salloc(cStrRep* old, const wchar_t* text, int len, int reserve)
{
    old = Storage(old);
    len = TextLength(text, len);
    if (len > kMaxLength)
        len = kMaxLength;
    int n = len > reserve ? len : reserve;
    if (n > kMaxLength)
        n = kMaxLength;
    cStrRep* rep = (old && old->mCapacity >= n) ? old : Snew(n);
    rep->mLength = static_cast<uint16_t>(n);
    Move(rep->mChars, text, len);
    for (int i = len; i <= n; ++i)
        rep->mChars[i] = 0;
    // Freed only after the move, since text may point into the old block.
    if (rep != old && old)
        Sfree(old);
    return rep;
}

cStrRep* cStrRep::Scopy(cStrRep* dst, const cStrRep* src)
{
    dst = Storage(dst);
    if (src == &_nilStrRep)
        src = nullptr;
    // Covers self-assignment and the case where neither side has storage, so below this dst and
    // src differ and a null src implies a real dst.
    if (dst == src)
        return dst ? dst : &_nilStrRep;
    if (!src) {
        // An emptied string keeps its block for later texts.
        dst->mLength = 0;
        dst->mChars[0] = 0;
        return dst;
    }
    int len = src->mLength;
    cStrRep* rep = (dst && dst->mCapacity >= len) ? dst : Snew(len);
    if (rep != dst && dst)
        Sfree(dst);
    rep->mLength = static_cast<uint16_t>(len);
    // The extra character is the terminating 0.
    std::memcpy(rep->mChars, src->mChars, sizeof(wchar_t) * size_t(len + 1));
    return rep;
}

cStrRep* cStrRep::Scat(cStrRep* old, const wchar_t* a, int alen, const wchar_t* b, int blen)
{
    return Scat(old, a, alen, b, blen, nullptr, 0);
}

cStrRep* cStrRep::Scat(cStrRep* old, const wchar_t* a, int alen, const wchar_t* b, int blen,
                       const wchar_t* c, int clen)
{
    old = Storage(old);
    alen = TextLength(a, alen);
    blen = TextLength(b, blen);
    clen = TextLength(c, clen);
    // Cut to the longest string a representation records.
    if (alen > kMaxLength)
        alen = kMaxLength;
    if (alen + blen > kMaxLength)
        blen = kMaxLength - alen;
    if (alen + blen + clen > kMaxLength)
        clen = kMaxLength - alen - blen;
    int total = alen + blen + clen;
    // The old block is reused only if b and c lie outside its text, because writing one part could
    // overwrite another not yet moved. So s += s builds a new block. The first part needs no such
    // test: it is moved first, and memmove copes with overlap.
    bool reuse = old && total <= old->mCapacity && !PointsInto(b, old) && !PointsInto(c, old);
    cStrRep* rep = reuse ? old : Snew(total);
    rep->mLength = static_cast<uint16_t>(total);
    Move(rep->mChars, a, alen);
    Move(rep->mChars + alen, b, blen);
    Move(rep->mChars + alen + blen, c, clen);
    rep->mChars[total] = 0;
    if (rep != old && old)
        Sfree(old);
    return rep;
}

// ---- cWString storage ----

cWString::cWString(const wchar_t* text) : mRep(cStrRep::Salloc(nullptr, text, -1, -1)) {}

cWString::cWString(const wchar_t* text, int len)
{
    // Measured here so that a negative len is resolved before it also serves as the reserve.
    len = TextLength(text, len);
    mRep = cStrRep::Salloc(nullptr, text, len, len);
}

cWString::cWString(const cWString& other) : mRep(cStrRep::Scopy(nullptr, other.mRep)) {}

cWString::cWString(const cConstSubWString& view)
    : mRep(cStrRep::Salloc(nullptr, view.Chars(), view.Length(), view.Length()))
{
}

cWString::~cWString()
{
    Sfree(mRep);
    mRep = nullptr;
}

cWString& cWString::operator=(const cWString& other)
{
    mRep = cStrRep::Scopy(mRep, other.mRep);
    return *this;
}

cWString& cWString::operator=(cWString&& other) noexcept
{
    // Without this test a self-move would free the block and then lose the text.
    if (this != &other) {
        Sfree(mRep);
        mRep = other.mRep;
        // The source must let go of the block, or both destructors would give it back.
        other.mRep = &_nilStrRep;
    }
    return *this;
}

cWString& cWString::operator=(const wchar_t* text)
{
    mRep = cStrRep::Salloc(mRep, text, -1, -1);
    return *this;
}

cWString& cWString::operator=(const cConstSubWString& view)
{
    int len = view.Length();
    // The view may name a range of this very string: Salloc moves the characters before it frees
    // anything.
    mRep = cStrRep::Salloc(mRep, view.Chars(), len, len);
    return *this;
}

cWString& cWString::operator+=(const cWString& other)
{
    // Passing the string's own characters as the first part lets Scat append in place when the
    // capacity suffices.
    mRep = cStrRep::Scat(mRep, mRep->mChars, mRep->mLength, other.Chars(), other.Length());
    return *this;
}

cWString& cWString::operator+=(const wchar_t* text)
{
    mRep = cStrRep::Scat(mRep, mRep->mChars, mRep->mLength, text, -1);
    return *this;
}

cWString& cWString::operator+=(wchar_t c)
{
    // The length is explicit because c has no 0 after it; appending a 0 character therefore also
    // lengthens the string.
    mRep = cStrRep::Scat(mRep, mRep->mChars, mRep->mLength, &c, 1);
    return *this;
}
