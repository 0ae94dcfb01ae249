// Stacks, filters, bins and presets read from configuration text: a stack
// section, a filter section, a bin's index "bin.bin" with its stack items and
// a filter preset file. The stack and the filter section are of any registered
// class: besides a class identifier, "ClassAUID=@<n>" names line n (modulo the
// count) of the registered filters, so that one mutation changes the class.
// Each stack renders one small frame over a small current project and is saved
// back. Counts from the text must never drive more passes than the text has
// entries, nor values from it an endless or overrunning render; a render that
// only the user's break bounds (a long particle re-simulation) ends on the
// break, raised after the input's budget of work.
// The readers' answers are let go: the harness looks for faults, not results.
#include "core/allocpool.h"
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filememory.h"
#include "filterstack/bin.h"
#include "filterstack/filter.h"
#include "filterstack/filterbinable.h"
#include "filterstack/filterregistry.h"
#include "filterstack/filters/particles/particlesfilter.h"
#include "filterstack/filterstackbinable.h"
#include "filterstack/keyname.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/registeredfilters.h"
#include "filterstack/rendercontext.h"
#include "filterstack/stack.h"
#include "fuzzblock.h"
#include "fuzzbreak.h"
#include "fuzzinput.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace nFilterStack;

cAuid const kClass("0d1e5e00-0000-4000-8000-00000000000a", "fuzz");
cAuid const kBin("0d1e5e00-0000-4000-8000-0000000000bb", "fuzz");

// The frame every stack renders, and the project the filters take their defaults from.
constexpr int kWidth = 48;
constexpr int kHeight = 32;

class cFuzzFilter : public cFilter {
public:
    explicit cFuzzFilter(cStack* stack) : cFilter(stack, cWString(L"TestParams"), cWString(L"Test Params"), true)
    {
        AddParameter(new cParameterDouble(this, cWString(L"Amount"), 1.0, false, 0, cParameter::eDisplayDefault,
                                          cWString(), cWString(), 0.1));
        AddParameter(new cParameterAngle(this, cWString(L"Angle"), 0.0, false, 0, cParameter::eDisplayDefault,
                                         cWString()));
        AddParameter(new cParameterBoundedDouble(this, cWString(L"Level"), 50.0, 0.0, 100.0, false, 0,
                                                 cParameter::eDisplayDefault, cWString(), cWString(), 1.0));
        AddParameter(new cParameterBoundedDoubleVariation(this, cWString(L"Size"), cDoubleVariation{1.0, 0.5}, 0.0,
                                                          10.0, false, 0, cParameter::eDisplayDefault, cWString(),
                                                          cWString()));
    }
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return kClass; }
    cAuid BinAUID() const override { return kBin; }
    void Render(RGBABlock*, cRenderContext const&) override {}
};

cFilter* NewFuzzFilter(cAuid const&, cStack* stack, cFileConfig*)
{
    return new cFuzzFilter(stack);
}

// "ClassAUID=@<n>" in a section becomes the identifier of registered line n
// modulo the count.
void NameRegisteredClass(cFileConfig& config, cWString const& section)
{
    cWString const value = config.Get(section, cWString(L"ClassAUID"), L"");
    if (value.Length() < 2 || value[0] != L'@')
        return;
    unsigned n = 0;
    for (int i = 1; i < value.Length() && i < 7 && value[i] >= L'0' && value[i] <= L'9'; ++i)
        n = n * 10 + unsigned(value[i] - L'0');
    config.Set(section, cWString(L"ClassAUID"), kRegisteredFilters[n % unsigned(kRegisteredFilterCount)].classId);
}

// The same in the filter section and in each filter named by the stack section.
void NameRegisteredClasses(cFileConfig& config)
{
    NameRegisteredClass(config, cWString(L"Filter"));
    for (int i = 0; config.Exists(cWString(L"Stack"), KeyName("Filter_%02d", i)); ++i)
        NameRegisteredClass(config, config.Get(cWString(L"Stack"), KeyName("Filter_%02d", i), L""));
}

// Every parameter evaluated over the keys the text gave it.
void Exercise(cFilter* f)
{
    f->TimeWrapperOn(true);
    for (double t : {-5.0, 0.0, 3.5, 1e6})
        f->RenderTime(t);
    (void)f->WrapKeyToImage(2.0);
    cFileConfig out;
    (void)f->Save(&out, cFileSystemPath(), L"Out");
}

// Frame 1 of frames 0 to 2 through the whole stack, then the stack saved. The
// field order comes from the input's length, so that both ways are reached.
void RenderAndSave(cStack& stack, std::size_t size, cFuzzBreak& stop)
{
    RGBABlock src(kWidth, kHeight, false);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            src.pixels[y * kWidth + x] = nPixel::Make(x < kWidth / 2 ? 255 : 128, x * 5, y * 8, (x ^ y) * 4);
    RGBABlock dst(kWidth, kHeight, true);
    cRenderContext context(kWidth, kHeight, 25.0, 1.0, nField::eFieldOrder(size % 3), 0, 2, 1, 1.0, false);
    stop.Watch(&context.abort);
    stack.BeginRenderRange(0, 2);
    for (int i = 0; i < stack.FilterCount(); ++i)
        if (auto* particles = dynamic_cast<cFSFParticles*>(stack.Filter(i)); particles && particles->Engine())
            stop.Attach(*particles->Engine());
    cError::Delete(stack.Render(&src, &dst, context));
    stack.EndRenderRange(0, 2);
    stop.Unwatch(&context.abort);
    cFileConfig out;
    (void)stack.Save(&out, cWString(L"Out"), cWString());
}

// The folder of the bin, removed at exit.
std::string sgFolder;

void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(sgFolder, ignored);
}

std::string const& Folder()
{
    if (sgFolder.empty()) {
        sgFolder = FuzzTempFolder("velmora-fuzz-stack");
        std::atexit(RemoveFolder);
    }
    return sgFolder;
}

void Run(std::uint8_t const* data, std::size_t size)
{
    cFileConfig config;
    cFileMemory in(data, static_cast<long long>(size));
    cError::Delete(config.LoadFile(&in));
    NameRegisteredClasses(config);

    cFuzzBreak stop;
    cStack stack(cWString(L"fuzz"));
    (void)stack.Load(&config, L"Stack", cWString(L"/nowhere"), false);
    for (int i = 0; i < stack.FilterCount(); ++i)
        Exercise(stack.Filter(i));
    RenderAndSave(stack, size, stop);

    cFuzzFilter single(nullptr);
    (void)single.Load(&config, cFileSystemPath(), L"Filter");
    Exercise(&single);
    // The filter section as a preset of its own class.
    (void)stack.LoadFromFilterBin(&config, cWString(L"/nowhere"));
    RenderAndSave(stack, size, stop);

    // The same text as a bin's index and as a preset file.
    {
        std::ofstream out(Folder() + "/bin.bin", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<char const*>(data), std::streamsize(size));
    }
    cWString const folder(Folder().c_str(), cWString::eUTF8);
    cBin bin(kBin, cWString(L"Fuzz"), cFileSystemPath(folder));
    for (int i = 0; i < bin.Count(); ++i) {
        cBinable* item = bin.Item(i);
        if (auto* stackItem = dynamic_cast<cFilterStackBinable*>(item)) {
            eStackContent content;
            (void)stackItem->NewStack(&content);
        } else if (auto* filterItem = dynamic_cast<cFilterBinable*>(item)) {
            cFuzzFilter target(nullptr);
            filterItem->ApplyTo(&target);
        }
        item->RemoveFromFile(bin.Index());
    }
    cFilterBinable preset(&bin, kClass, cAuid(true, "<AUTO>"));
    (void)preset.LoadFrom(folder + L"/bin.bin");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    cFilterRegistry::Register(kClass, cWString(L"TestParams"), NewFuzzFilter);
    MultiProject_SetCurrentDirect(new cMultiProject(kWidth, kHeight, "fuzz", 25.0, 1.0, 0, 0));
    // The empty text once, so that what the process keeps from a first use (the
    // bin folder, registries) is not counted against the first input.
    Run(nullptr, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    Run(data, size);
    // The string pool's areas freed by this input go back, so that an input that
    // frees what it took is not run again by the leak check.
    cAllocPool::ReleaseFree();
    return 0;
}
