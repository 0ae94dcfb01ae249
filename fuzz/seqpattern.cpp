// Name patterns of numbered stills: a create flag, a number and a name. The name
// is never a format: every made name keeps the text around the number.
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "playback/seqpattern.h"

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    cFuzzBytes bytes(data, size);
    int const create = bytes.Byte() & 1;
    int const n = int((bytes.Word() << 16) | bytes.Word());
    std::string const name(reinterpret_cast<char const*>(bytes.Data()), bytes.Size());
    SeqPattern* p = OpenPatternSequence(name.c_str(), create);
    if (!p)
        return 0;
    for (int number : {p->mFirst, p->mFirst + 1, n}) {
        std::string const made = p->MakeName(number);
        if (made.size() >= SeqPattern::kMaxName)
            __builtin_trap();
        if (!made.empty()
            && (made.compare(0, p->mPrefix.size(), p->mPrefix) != 0 || made.size() < p->mSuffix.size()
                || made.compare(made.size() - p->mSuffix.size(), p->mSuffix.size(), p->mSuffix) != 0))
            __builtin_trap();
        char out[64];
        if (makestringPattern(p, number, out, sizeof out) && std::strlen(out) >= sizeof out)
            __builtin_trap();
    }
    closePattern(p);
    return 0;
}
