// Stacks, filters, bins and presets read from configuration text: a stack
// section, a filter section, a bin's index "bin.bin" with its stack items and
// a filter preset file. Counts from the text must never drive more passes than
// the text has entries.
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filememory.h"
#include "filterstack/bin.h"
#include "filterstack/filter.h"
#include "filterstack/filterbinable.h"
#include "filterstack/filterregistry.h"
#include "filterstack/filterstackbinable.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/stack.h"
#include "fuzzblock.h"
#include "fuzzinput.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using namespace nFilterStack;

cAuid const kClass("0d1e5e00-0000-4000-8000-00000000000a", "fuzz");
cAuid const kBin("0d1e5e00-0000-4000-8000-0000000000bb", "fuzz");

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

// Every parameter evaluated over the keys the text gave it.
void Exercise(cFilter* f)
{
    f->TimeWrapperOn(true);
    for (double t : {-5.0, 0.0, 3.5, 1e6})
        f->RenderTime(t);
    (void)f->WrapKeyToImage(2.0);
    cFileConfig out;
    f->Save(&out, cFileSystemPath(), L"Out");
}

std::string const& Folder()
{
    static std::string const folder = [] {
        char pattern[] = "/tmp/vlmfuzzXXXXXX";
        char* made = mkdtemp(pattern);
        if (!made)
            std::abort();
        return std::string(made);
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static bool const registered = (cFilterRegistry::Register(kClass, cWString(L"TestParams"), NewFuzzFilter), true);
    (void)registered;

    cFileConfig config;
    cFileMemory in(data, static_cast<long long>(size));
    cError::Delete(config.LoadFile(&in));

    cStack stack(cWString(L"fuzz"));
    stack.Load(&config, L"Stack", cWString(L"/nowhere"), false);
    for (int i = 0; i < stack.FilterCount(); ++i)
        Exercise(stack.Filter(i));

    cFuzzFilter single(nullptr);
    single.Load(&config, cFileSystemPath(), L"Filter");
    Exercise(&single);
    stack.LoadFromFilterBin(&config, cWString(L"/nowhere"));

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
            cStack* made = stackItem->NewStack();
            delete made;
        } else if (auto* filterItem = dynamic_cast<cFilterBinable*>(item)) {
            cFuzzFilter target(nullptr);
            filterItem->ApplyTo(&target);
        }
        item->RemoveFromFile(bin.Index());
    }
    cFilterBinable preset(&bin, kClass, cAuid(true, "<AUTO>"));
    preset.LoadFrom(folder + L"/bin.bin");
    return 0;
}
