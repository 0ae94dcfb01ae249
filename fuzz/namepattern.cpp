// Name patterns: a name and a pattern, separated by the first 0 byte, both UTF-8
// that may not decode.
#include "core/wstring.h"
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "platform/namepattern.h"

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string const bytes(reinterpret_cast<char const*>(data), size);
    std::size_t const zero = bytes.find('\0');
    std::string const name = bytes.substr(0, zero);
    std::string const pattern = zero == std::string::npos ? std::string() : bytes.substr(zero + 1);
    cWString const wName(name.c_str(), cWString::eUTF8), wPattern(pattern.c_str(), cWString::eUTF8);
    bool const matched = Match(wName, wPattern);
    // "*" matches every name; a pattern matches itself when it has no special
    // bytes (';' separates alternatives).
    if (!Match(wName, L"*"))
        __builtin_trap();
    if (pattern.find_first_of(".$*?^[](){}+|\\;") == std::string::npos && !pattern.empty()
        && !Match(wPattern, wPattern))
        __builtin_trap();
    (void)matched;
    return 0;
}
