// Gradients: the key set of a section, ".grd" files and palette ranges. The
// first byte chooses the reader; the rest is the file.
// The readers' answers are let go: the harness looks for faults, not results.
#include "colour/gradient/gradient.h"
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filememory.h"
#include "fuzzblock.h"
#include "fuzzinput.h"

#include <cstdlib>

namespace {

// Samples, mirrors and stores the gradient; the stored keys read back alike.
void Exercise(cGradient& g)
{
    Pixel colour[256], full[256];
    g.SampleGradients(colour, full, 256);
    g.Invert();
    g.DeleteCurrentColorPoint();
    g.DeleteCurrentAlphaPoint();
    g.AddColorPoint(0.5, 0xff0000ffu);
    g.AddAlphaPoint(0.5, 128);
    g.SampleGradients(colour, full, 7);
    // Storing every key of a damaged count costs more than it tells.
    if (g.ColorPoints().Count() > 1024 || g.AlphaPoints().Count() > 1024)
        return;
    cFileConfig out;
    (void)g.Save(&out, L"S", L"");
    cGradient back;
    (void)back.Load(&out, L"S", L"");
    if (back.ColorPoints().Count() != g.ColorPoints().Count() || back.AlphaPoints().Count() != g.AlphaPoints().Count())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size < 1)
        return 0;
    cFuzzBytes in(data, size);
    std::uint8_t const kind = in.Byte() % 3;
    cGradient g;
    if (kind == 2) {
        static cFuzzFile file;
        std::string const& path = file.Write(in.Data(), in.Size());
        (void)g.Load(cWString(path.c_str(), cWString::eUTF8));
    } else {
        cFileConfig config;
        cFileMemory stream(in.Data(), static_cast<long long>(in.Size()));
        cError::Delete(config.LoadFile(&stream));
        if (kind == 0)
            (void)g.Load(&config, L"Gradient", L"");
        else
            (void)g.LoadPalette(&config, L"Particle Gradient0-0", 1.0);
    }
    Exercise(g);
    return 0;
}
