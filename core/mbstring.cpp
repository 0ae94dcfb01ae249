// Conversions between cWString and 8-bit text: the process-wide 8-bit encoding
// (through iconv), the default 8-bit form, and UTF-8 for the system. When the
// process-wide encoding is UTF-8 both directions are UTF-8, so that text goes
// to 8 bits and back unchanged.
#include "core/mbstring.h"

#include "core/allocpool.h"
#include "core/processlock.h"
#include "core/intern/utf8.h"

#include <atomic>
#include <cstring>
#include <iconv.h>

// The process-wide 8-bit encoding, numbered as by the Text Encoding Converter.
unsigned int sgEncodingBase = 527; // ISO 8859-15
// No name is chosen by the variant, but a change of it still makes
// SetEncodingToUseForCtorTakingChars rebuild the converter.
unsigned int sgEncodingVariant = 0;
unsigned int sgEncodingFormat = 0;

namespace {

// The process-wide encoding is UTF-8 (named so, or in place of one that no
// converter can be made for).
std::atomic<bool> sgEncodingUTF8{false};
// The process-wide encoding has a converter (or is UTF-8 as named).
bool sgEncodingKnown = true;

// Never destroyed, so conversions stay safe during static destruction.
nOS::cProcessLock& ConverterLock()
{
    // Made on the first call, so a conversion run by another file's static initialiser finds the
    // lock ready whatever the initialisation order.
    static nOS::cProcessLock* lock = new nOS::cProcessLock;
    return *lock;
}
// Made before the program's entry point runs.
[[maybe_unused]] nOS::cProcessLock& sgConverterLock = ConverterLock();

// A UTF-16 unit takes two bytes, so the 8192-byte buffer holds 4096 units. Output arrays need one
// more element for the 0.
enum { kConvertBytes = 8192, kConvertUnits = kConvertBytes / 2 };

// Zero-initialised (no constructor), so usable during static initialisation.
struct cConverter {
    bool mReady; // set up for the process-wide encoding
    bool mOpen;  // mIconv is open (UTF-8 is decoded here, without iconv)
    iconv_t mIconv;
    char mBuffer[kConvertBytes];
};
// Read and changed only with ConverterLock held. Its zero state means not ready, which makes the
// first Convert build it.
cConverter sgConverter;

struct cEncodingName {
    unsigned int mBase;
    const char* mName;
};

// Text Encoding Converter base numbers and the iconv character sets they stand for.
const cEncodingName kEncodings[] = {
    {0x000, "MACINTOSH"},     {0x007, "MAC-CYRILLIC"}, {0x01D, "MAC-CENTRALEUROPE"},
    {0x025, "MAC-IS"},        {0x098, "MAC-UK"},       {0x201, "ISO-8859-1"},
    {0x202, "ISO-8859-2"},    {0x203, "ISO-8859-3"},   {0x204, "ISO-8859-4"},
    {0x205, "ISO-8859-5"},    {0x206, "ISO-8859-6"},   {0x207, "ISO-8859-7"},
    {0x208, "ISO-8859-8"},    {0x209, "ISO-8859-9"},   {0x20A, "ISO-8859-10"},
    {0x20B, "ISO-8859-11"},   {0x20D, "ISO-8859-13"},  {0x20E, "ISO-8859-14"},
    {0x20F, "ISO-8859-15"},   {0x210, "ISO-8859-16"},  {0x400, "CP437"},
    {0x405, "CP737"},         {0x406, "CP775"},        {0x410, "CP850"},
    {0x411, "CP851"},         {0x412, "CP852"},        {0x413, "CP855"},
    {0x414, "CP857"},         {0x415, "CP860"},        {0x416, "CP861"},
    {0x417, "CP862"},         {0x418, "CP863"},        {0x419, "CP864"},
    {0x41A, "CP865"},         {0x41B, "CP866"},        {0x41C, "CP869"},
    {0x41D, "CP874"},         {0x420, "CP932"},        {0x421, "CP936"},
    {0x422, "CP949"},         {0x423, "CP950"},        {0x500, "CP1252"},
    {0x501, "CP1250"},        {0x502, "CP1251"},       {0x503, "CP1253"},
    {0x504, "CP1254"},        {0x505, "CP1255"},       {0x506, "CP1256"},
    {0x507, "CP1257"},        {0x508, "CP1258"},       {0x600, "ASCII"},
    {0x920, "EUC-JP"},        {0x930, "EUC-CN"},       {0x940, "EUC-KR"},
    {0xA01, "SHIFT_JIS"},     {0xA02, "KOI8-R"},       {0xA03, "BIG5"},
};

// Null means that no name is known; Convert then falls back to UTF-8. The default 527 is 0x20F and
// so finds ISO-8859-15.
const char* EncodingName(unsigned int base, unsigned int variant, unsigned int format)
{
    (void)variant;
    if (base >= 0x100 && base <= 0x1FF) // Unicode: only its 8-bit form, UTF-8 (format 2)
        return format == 2 ? "UTF-8" : nullptr;
    for (const cEncodingName& e : kEncodings)
        if (e.mBase == base)
            return e.mName;
    return nullptr;
}

// Converts UTF-16LE units to characters, joining surrogate pairs; returns the count.
int UnitsToChars(const unsigned char* bytes, int units, wchar_t* out)
{
    int n = 0;
    for (int i = 0; i < units; ++i) {
        // Putting the unit together from single bytes keeps the result independent of the
        // machine's byte order.
        unsigned int u = bytes[2 * i] | (bytes[2 * i + 1] << 8);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            unsigned int v = bytes[2 * i + 2] | (bytes[2 * i + 3] << 8);
            if (v >= 0xDC00 && v <= 0xDFFF) {
                // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                // A surrogate without its partner falls through and is stored as it is.
                out[n++] = wchar_t(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                ++i;
                continue;
            }
        }
        out[n++] = wchar_t(u);
    }
    return n;
}

// ---- UTF-8 ----

// Decodes UTF-8 up to its 0; invalid bytes become U+DC80 + byte. With a null out,
// only counts. Stops after max characters.
int DecodeUTF8(const unsigned char* s, wchar_t* out, int max)
{
    int n = 0;
    while (*s && n < max) {
        unsigned char const b = *s;
        wchar_t c = b;
        int len = 1;
        char32_t code = 0;
        if (b >= 0x80) {
            // The fixed 4 cannot carry the read past the end of the text: the closing 0 is no
            // continuation byte, so the check of a cut-off sequence stops there.
            len = DecodeUTF8Sequence(s, 4, code);
            // A lone byte E9 becomes U+DCE9, and just that one byte is skipped, so decoding
            // resumes at the next one. EncodeUTF8 turns the character back into E9.
            c = len ? wchar_t(code) : wchar_t(0xDC00 + b);
            len = len ? len : 1;
        }
        if (out)
            out[n] = c;
        ++n;
        s += len;
    }
    return n;
}

} // namespace

// Returns the length of the sequence at s, or 0 if it is invalid. n must be at least 1, as the
// lead is read before n is checked. ASCII also gives 0, so callers handle bytes below 0x80
// themselves. code may have been changed even when 0 is returned.
int DecodeUTF8Sequence(unsigned char const* s, std::size_t n, char32_t& code)
{
    unsigned const lead = s[0];
    int length;
    char32_t least;
    // C0 and C1 are left out because they could only begin overlong forms of ASCII; leads above F4
    // would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (n < std::size_t(length))
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((s[k] & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        code = code << 6 | (s[k] & 0x3F);
    }
    // Refuses overlong forms, such as E0 80 80, whose value 0 is below 0x800, and surrogates, such
    // as ED A0 80 for U+D800.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// Writes 1 to 4 bytes without a closing 0 and returns their number; out must have room for 4.
int EncodeUTF8(wchar_t wc, unsigned char* out)
{
    unsigned long c = static_cast<unsigned long>(static_cast<uint32_t>(wc));
    if (c >= 0xDC80 && c <= 0xDCFF) {
        out[0] = static_cast<unsigned char>(c - 0xDC00);
        return 1;
    }
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        c = 0xFFFD;
    if (c < 0x80) {
        out[0] = static_cast<unsigned char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
    out[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 4;
}

// ---- process-wide 8-bit encoding ----

int Convert(const char* text, wchar_t* out, bool rebuild)
{
    // SetEncodingToUseForCtorTakingChars calls this while holding the same lock, so the lock has
    // to admit a second entry by its owner.
    nOS::cLockGuard guard(ConverterLock());
    cConverter& cv = sgConverter;
    if (!cv.mReady || rebuild) {
        // The old descriptor is closed before the flags are cleared; afterwards mOpen would no
        // longer tell that there is one to release.
        if (cv.mOpen)
            iconv_close(cv.mIconv);
        cv.mReady = cv.mOpen = false;
        const char* from = EncodingName(sgEncodingBase, sgEncodingVariant, sgEncodingFormat);
        sgEncodingUTF8 = from && std::strcmp(from, "UTF-8") == 0;
        sgEncodingKnown = true;
        if (!sgEncodingUTF8) {
            iconv_t cd = from ? iconv_open("UTF-16LE", from) : iconv_t(-1);
            if (cd == iconv_t(-1)) {
                // An encoding of no converter reads and writes as UTF-8: text is
                // never lost to it.
                sgEncodingUTF8 = true;
                sgEncodingKnown = false;
            } else {
                cv.mIconv = cd;
                cv.mOpen = true;
            }
        }
        cv.mReady = true;
        if (rebuild)
            return 0;
    }
    if (!text || !out)
        return 0;
    // Tested after the build above, which may just have switched to UTF-8. In that case mIconv is
    // not open and must not be used.
    if (sgEncodingUTF8) {
        int n = DecodeUTF8(reinterpret_cast<const unsigned char*>(text), out, kConvertUnits);
        out[n] = 0;
        return n;
    }

    // Puts the descriptor back into its initial state, since an earlier text that failed midway
    // may have left a shift state behind.
    iconv(cv.mIconv, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text);
    size_t inLeft = std::strlen(text);
    char* outp = cv.mBuffer;
    size_t outLeft = sizeof cv.mBuffer;
    // On failure out is left unwritten, without even a 0, so callers must go by the returned
    // count.
    if (iconv(cv.mIconv, &in, &inLeft, &outp, &outLeft) == size_t(-1))
        return 0; // invalid or incomplete sequence, or more than the buffer holds
    // Flushes what iconv may still hold back for a stateful encoding; without it the last
    // character could be missing.
    if (iconv(cv.mIconv, nullptr, nullptr, &outp, &outLeft) == size_t(-1))
        return 0;
    // For three plain letters 8186 of the 8192 bytes are left, which makes 3 units. The character
    // count can be lower, as surrogate pairs are joined.
    int units = static_cast<int>((sizeof cv.mBuffer - outLeft) / 2);
    int n = UnitsToChars(reinterpret_cast<const unsigned char*>(cv.mBuffer), units, out);
    out[n] = 0;
    return n;
}

// Returns whether the encoding has a converter or is UTF-8 by name; false means that text is
// handled as UTF-8 in its place. The numbers are stored before Convert runs, because it reads them
// to choose the name.
bool cWString::SetEncodingToUseForCtorTakingChars(unsigned int base, unsigned int variant,
                                                  unsigned int format)
{
    nOS::cLockGuard guard(ConverterLock());
    // An unchanged encoding keeps its converter, but one not built yet is built here, as
    // sgEncodingKnown says nothing reliable before that.
    if (base != sgEncodingBase || variant != sgEncodingVariant || format != sgEncodingFormat || !sgConverter.mReady) {
        sgEncodingBase = base;
        sgEncodingVariant = variant;
        sgEncodingFormat = format;
        Convert(nullptr, nullptr, true);
    }
    return sgEncodingKnown;
}

cWString::cWString(const char* text, eConversion conversion)
{
    if (!text || !*text) {
        mRep = cStrRep::Salloc(nullptr, L"", 0, 0);
        return;
    }
    if (conversion == eUTF8 || sgEncodingUTF8) {
        const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
        // The first pass only counts, so that the string can be allocated at its exact length; the
        // second is limited to that count. Text beyond kMaxLength characters is cut off.
        int n = DecodeUTF8(s, nullptr, cStrRep::kMaxLength);
        mRep = Snew(n);
        DecodeUTF8(s, mRep->mChars, n);
        mRep->mChars[n] = 0;
        mRep->mLength = static_cast<uint16_t>(n);
        return;
    }
    wchar_t buffer[kConvertUnits + 1];
    int n = Convert(text, buffer, false);
    mRep = cStrRep::Salloc(nullptr, buffer, n, n);
}

cWString operator+(const cWString& a, const char* b)
{
    // b is decoded by the process-wide encoding. tail has to live until Scat has read its
    // characters.
    cWString tail(b, cWString::eDefault);
    return cWString::Adopt(cStrRep::Scat(nullptr, a.Chars(), a.Length(), tail.Chars(), tail.Length()));
}

// ---- wide to 8-bit ----

int WCharStringToMultiByteString(char* out, const wchar_t* text, int)
{
    // While the process-wide encoding is UTF-8 a character can take up to four bytes, so callers
    // must size out by a counting call and not by the length of text.
    if (sgEncodingUTF8)
        return WCharStringToUTF8(out, text);
    if (!text || !*text) {
        if (out)
            *out = 0;
        return 0;
    }
    int n = 0;
    for (; text[n]; ++n) {
        if (out) {
            wchar_t c = text[n];
            // U+00E9 becomes the byte E9, while U+20AC becomes a blank. One byte per character
            // keeps positions in both texts the same.
            out[n] = (c >= 1 && c <= 255) ? static_cast<char>(c) : ' ';
        }
    }
    if (out)
        out[n] = 0;
    return n;
}

// A null text counts as empty: the result is 0, and out, if given, receives just the closing 0.
int WCharStringToUTF8(char* out, const wchar_t* text)
{
    int n = 0;
    unsigned char bytes[4];
    for (; text && *text; ++text) {
        int len = EncodeUTF8(*text, bytes);
        if (out)
            std::memcpy(out + n, bytes, size_t(len));
        n += len;
    }
    if (out)
        out[n] = 0;
    return n;
}

// Measures, allocates, then writes with the same choice of form, so that the bytes fit. An earlier
// mText is not released, so this is for constructors only.
void cMBString::Make(const wchar_t* text, cWString::eConversion conversion)
{
    bool utf8 = conversion == cWString::eUTF8 || sgEncodingUTF8;
    int n = utf8 ? WCharStringToUTF8(nullptr, text) : WCharStringToMultiByteString(nullptr, text, 0);
    mText = static_cast<char*>(cAllocPool::Take(size_t(n) + 9));
    mLength = n;
    if (utf8)
        WCharStringToUTF8(mText, text);
    else
        WCharStringToMultiByteString(mText, text, 0);
}

cMBString::cMBString(const cWString& s, cWString::eConversion conversion)
{
    Make(s.Chars(), conversion);
}

cMBString::cMBString(const wchar_t* text, cWString::eConversion conversion)
{
    Make(text, conversion);
}

cMBString::cMBString(const cMBString& other)
    : mText(static_cast<char*>(cAllocPool::Take(size_t(other.mLength) + 9))), mLength(other.mLength)
{
    // The extra byte is the closing 0, which mLength does not count.
    std::memcpy(mText, other.mText, size_t(mLength) + 1);
}

cMBString& cMBString::operator=(const cMBString& other)
{
    if (this != &other) {
        // The copy is complete before the old block is given back. Pointers obtained earlier from
        // Chars() end with that block.
        char* text = static_cast<char*>(cAllocPool::Take(size_t(other.mLength) + 9));
        std::memcpy(text, other.mText, size_t(other.mLength) + 1);
        cAllocPool::Give(mText);
        mText = text;
        mLength = other.mLength;
    }
    return *this;
}

cMBString::~cMBString()
{
    // Each constructor takes a block, even for empty text, so there is one to give back.
    cAllocPool::Give(mText);
}

// ---- single-byte helpers ----

int _mbclen(const char*) { return 1; }
const char* _mbsinc(const char* p) { return p + 1; }
char* _mbsinc(char* p) { return p + 1; }

// Only the low byte counts, so a negative char widened to unsigned int is still judged by its own
// byte. A0 is not a space here.
int _ismbcspace(unsigned int c)
{
    unsigned int b = c & 0xFF;
    return (b >= 9 && b <= 13) || b == 32 ? 1 : 0;
}
