#include "core/auid.h"

#include "core/mbstring.h"
#include "core/printf.h"
#include "core/wstring.h"

#include <cstring>
#include <mutex>
#include <pthread.h>
#include <sys/random.h>
#include <uuid/uuid.h>

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool IsHyphenPosition(int i)
{
    return i == 8 || i == 13 || i == 18 || i == 23;
}

} // namespace

namespace nOS {

namespace {

// Random bytes drawn from the system a few hundred at a time: one system call
// serves many identifiers. Each thread has its own; a forked child drops what its
// parent drew, so the two never hand out the same identifiers.
struct cRandomPool {
    unsigned char bytes[256];
    unsigned left = 0;
};

thread_local cRandomPool tlPool;

void ForgetPool()
{
    tlPool.left = 0;
}

bool Draw(unsigned char* out, unsigned n)
{
    static std::once_flag once;
    std::call_once(once, [] { pthread_atfork(nullptr, nullptr, ForgetPool); });
    cRandomPool& pool = tlPool;
    if (pool.left < n) {
        ssize_t const got = ::getrandom(pool.bytes, sizeof pool.bytes, 0);
        if (got != ssize_t(sizeof pool.bytes))
            return false;
        pool.left = sizeof pool.bytes;
    }
    unsigned char* const from = pool.bytes + (sizeof pool.bytes - pool.left);
    std::memcpy(out, from, n);
    // Bytes handed out are not kept.
    std::memset(from, 0, n);
    pool.left -= n;
    return true;
}

} // namespace

void Auid(unsigned char* out)
{
    if (!Draw(out, 16)) {
        uuid_t id;
        uuid_generate(id);
        std::memcpy(out, id, 16);
        return;
    }
    // A random (version 4, RFC 4122 variant) UUID.
    out[6] = static_cast<unsigned char>((out[6] & 0x0f) | 0x40);
    out[8] = static_cast<unsigned char>((out[8] & 0x3f) | 0x80);
}

} // namespace nOS

cAuid::cAuid()
{
    std::memset(mBytes, 0, sizeof mBytes);
}

cAuid::cAuid(bool, char const*)
{
    nOS::Auid(mBytes);
}

cAuid::cAuid(char const* text, char const*)
{
    Parse(text);
}

cAuid::cAuid(cWString const& text, char const*)
{
    cMBString bytes(text);
    Parse(bytes.Chars());
}

// Reads the 32 digit positions of a 36-character text; the hyphen positions are
// skipped unseen. A text that ends early reads as zeros from its end on.
void cAuid::Parse(char const* text)
{
    char digits[36];
    std::memset(digits, '0', sizeof digits);
    if (text) {
        for (int i = 0; i < 36 && text[i]; ++i)
            digits[i] = text[i];
    }
    int pos = 0;
    for (int b = 0; b < 16; ++b) {
        if (IsHyphenPosition(pos))
            ++pos;
        int hi = HexValue(digits[pos]);
        int lo = HexValue(digits[pos + 1]);
        pos += 2;
        mBytes[b] = static_cast<unsigned char>(((hi << 4) | lo) & 0xFF);
    }
}

bool cAuid::operator==(cAuid const& o) const
{
    return std::memcmp(mBytes, o.mBytes, sizeof mBytes) == 0;
}

bool cAuid::Valid() const
{
    for (unsigned char b : mBytes)
        if (b)
            return true;
    return false;
}

bool cAuid::IsValid(char const* text)
{
    if (!text)
        return false;
    for (int i = 0; i < 36; ++i) {
        if (!text[i])
            return false;
        if (IsHyphenPosition(i) ? text[i] != '-' : HexValue(text[i]) < 0)
            return false;
    }
    return text[36] == 0;
}

cWString cAuid::WString() const
{
    unsigned char const* b = mBytes;
    return cPrintf(L"%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                   b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7],
                   b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
}
