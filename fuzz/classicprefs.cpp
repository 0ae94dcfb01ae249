// The classic filter panels' preference sections ("Convolutions", "FixMotion"), read from a
// configuration file: whatever they hold, the settings stay in range and the
// matrix convolves an image within its block.
// The readers' answers are let go: the harness looks for faults, not results.
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filememory.h"
#include "core/mbstring.h"
#include "filterstack/filters/classic/convolpanel.h"
#include "filterstack/filters/classic/convolve.h"
#include "filterstack/filters/classic/fixmotion.h"
#include "raster/rgbablock.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string Value(cFileConfig const& store, wchar_t const* section, wchar_t const* key, wchar_t const* def)
{
    return cMBString(store.Get(cWString(section), cWString(key), def), cWString::eUTF8).Chars();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    cFileConfig store;
    cFileMemory in(data, static_cast<long long>(size));
    cError::Delete(store.LoadFile(&in));

    cConvolutionPrefText text;
    text.mat = Value(store, L"Convolutions", L"Mat_0", L"");
    text.path = Value(store, L"Convolutions", L"Path", L"convolve");
    text.mode = Value(store, L"Convolutions", L"Mode", L"0");
    text.preview = Value(store, L"Convolutions", L"Preview", L"1");
    text.display = Value(store, L"Convolutions", L"Display", L"OFF");
    (void)ReadConvolutionPrefs(text);
    cConvolutionSettings const& s = ConvolutionSettings();
    if (s.mode < 0 || s.mode > 1 || s.preview < 0 || s.preview > 1)
        std::abort();

    cFixMotionPrefText fix;
    fix.mode = Value(store, L"FixMotion", L"Mode", L"1");
    fix.preview = Value(store, L"FixMotion", L"Preview", L"1");
    fix.display = Value(store, L"FixMotion", L"Display", L"OFF");
    (void)ReadFixMotionPrefs(fix);
    if (FixMotionSettings().mode < 1 || FixMotionSettings().mode > 3 || FixMotionSettings().preview < 0 ||
        FixMotionSettings().preview > 1)
        std::abort();

    RGBABlock image(3, 1, true);
    for (int i = 0; i < 3; ++i)
        image.pixels[i] = Pixel(i * 2654435761u);
    if (s.mode == 1)
        ExecuteF55_2(&image, s.conv);
    else
        ExecuteF33_2(&image, s.conv);
    return 0;
}
