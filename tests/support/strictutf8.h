// Whether bytes are UTF-8 as a strict decoder takes it (the C library's iconv):
// no surrogates, no overlong forms, nothing past U+10FFFF, no cut sequence.
#pragma once

#include <iconv.h>

#include <cerrno>
#include <string>
#include <vector>

inline bool StrictUtf8(std::string const& bytes)
{
    iconv_t const cd = ::iconv_open("UTF-32LE", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    std::vector<char> in(bytes.begin(), bytes.end());
    std::vector<char> out(4 * bytes.size() + 4);
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    std::size_t const done = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    ::iconv_close(cd);
    return done != static_cast<std::size_t>(-1) && inLeft == 0;
}
