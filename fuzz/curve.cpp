// Curves: the one-line text form, curve files (".prf") and "Prof_" keys.
// The readers' answers are let go: the harness looks for faults, not results.
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filememory.h"
#include "core/profile.h"
#include "fuzzinput.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The text of a curve, its tables built on the way.
cWString Text(cProfile const& p)
{
    unsigned short table[1024 + 8];
    p.BuildLUT(table, 1000.0);
    float floats[257 + 8];
    p.BuildLUT(floats, 256.0);
    (void)p.Evaluate(0.5);
    return p.ToString();
}

// Text of the curve read from text, read again once: it settles.
void ExpectSettled(cWString const& text)
{
    cProfile a(0), b(0);
    a.FromString(text);
    cWString const once = Text(a);
    b.FromString(once);
    cWString const twice = Text(b);
    cProfile c(0);
    c.FromString(twice);
    if (Compare(Text(c), twice) != 0)
        std::abort();
}

std::string sgFolder;

void RemoveFolder()
{
    std::remove((sgFolder + "/c.prf").c_str());
    ::rmdir(sgFolder.c_str());
}

// A folder of its own for the curve file, removed at exit.
std::string TempFolder()
{
    sgFolder = FuzzTempFolder("velmora-fuzz-curve");
    std::atexit(RemoveFolder);
    return sgFolder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size < 1)
        return 0;
    cFuzzBytes in(data, size);
    std::uint8_t const kind = in.Byte() % 3;
    std::string const body(reinterpret_cast<char const*>(in.Data()), in.Size());
    cProfile p(0);
    if (kind == 0) {
        cWString text(body.c_str(), cWString::eDefault);
        p.FromString(text);
        ExpectSettled(text);
    } else if (kind == 1) {
        // Keys of a section of any configuration file.
        cFileConfig config;
        cFileMemory stream(in.Data(), static_cast<long long>(in.Size()));
        cError::Delete(config.LoadFile(&stream));
        (void)p.LoadSub(&config, L"Curve", L"");
    } else {
        static std::string const folder = TempFolder();
        std::string const path = folder + "/c.prf";
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(body.data(), 1, body.size(), f);
            std::fclose(f);
        }
        (void)p.Load(cWString((folder + "/c").c_str(), cWString::eUTF8));
    }
    ExpectSettled(Text(p));
    return 0;
}
