// Groups, arrays, grids, curves, levels, ranges and image and sequence sources read
// from configuration text through one filter holding one of each: the filter's
// own section, and each parameter under a prefix of its own. Counts from the
// text must never drive more passes than the text has entries.
// The readers' answers are let go: the harness looks for faults, not results.
#include "fuzzblock.h"
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filememory.h"
#include "core/filesystempath.h"
#include "filterstack/filter.h"
#include "filterstack/keyname.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parametergrouparray.h"
#include "filterstack/parameterhistogram.h"
#include "filterstack/parameterpanel.h"
#include "filterstack/parameterpointgrid.h"
#include "filterstack/parameterprofile.h"
#include "filterstack/parametersmhrange.h"
#include "filterstack/parametersource.h"

#include <cstdint>

namespace {

using namespace nFilterStack;

// The two identifiers must differ: one answers ClassAUID and the other BinAUID. The filter is
// built directly in the entry point, so neither is looked up in a registry here.
cAuid const kClass("0d1e5e00-0000-4000-8000-0000000000a2", "fuzz");
cAuid const kBin("0d1e5e00-0000-4000-8000-0000000000b2", "fuzz");

// Gives every number in this harness the same default of 1.0 and the same step, so only the name
// tells them apart. The raw pointer is to be passed straight to an AddParameter call, as each
// caller does.
cParameterDouble* NewDouble(cFilter* f, wchar_t const* name)
{
    return new cParameterDouble(f, cWString(name), 1.0, false, 0, cParameter::eDisplayDefault, cWString(),
                                cWString(), 0.1);
}

// Type 0 a group of one number, type 1 a point grid; other types build nothing.
class cFuzzArray : public cParameterGroupArray {
public:
    explicit cFuzzArray(cFilter* f) : cParameterGroupArray(f, cWString(L"Items"), eDisplayDefault, cWString()) {}
    // The position of a name is the type number NewParameter tests: 0 is Number, 1 is Grid. A new
    // kind needs its name here and its branch there, in the same order.
    cArray<cWString> ParameterList() override
    {
        cArray<cWString> names;
        names.Append(cWString(L"Number"));
        names.Append(cWString(L"Grid"));
        return names;
    }
    // One call does not always add one item: with type 2, or -1, AddParameter is not reached and
    // the array stays as long as it was.
    void NewParameter(int type) override
    {
        if (type == 0) {
            auto* g = new cParameterGroup(mFilter, cWString(L"Number"), eDisplayDefault, cWString());
            g->AddParameter(NewDouble(mFilter, L"Value"));
            AddParameter(g, type);
        } else if (type == 1) {
            AddParameter(new cParameterPointGrid3(mFilter, cWString(L"Grid"), cPointGrid3D(), false,
                                                  eDisplayDefault, cWString()),
                         type);
        }
    }
    void CopyParameter(cParameter*, cParameter const*, int) override {}
};

class cFuzzFilter : public cFilter {
public:
    // The order of the AddParameter calls on the filter is part of the input format, since the
    // entry point loads parameter i under the prefix "P<i>_". Inserting one in the middle shifts
    // the prefixes of those behind it, and stored inputs then reach other parameters.
    cFuzzFilter() : cFilter(nullptr, cWString(L"Params2"), cWString(L"Params2"), true)
    {
        auto* group = new cParameterGroup(this, cWString(L"Group"), cParameter::eDisplayDefault, cWString());
        auto* on = new cParameterGroupBool(this, cWString(L"On"), true, cParameter::eDisplayDefault, cWString());
        auto* choice = new cParameterGroupEnum(this, cWString(L"Choice"), 0, cParameter::eDisplayDefault, cWString());
        // A, B and C are added to their groups alone, so loading reaches them through Group and
        // not by an index of their own.
        on->AddParameter(NewDouble(this, L"A"));
        choice->AddParameter(NewDouble(this, L"B"));
        choice->AddParameter(NewDouble(this, L"C"));
        group->AddParameter(on);
        group->AddParameter(choice);
        AddParameter(group);
        AddParameter(new cFuzzArray(this));
        AddParameter(new cParameterPointGrid3(this, cWString(L"Grid"), cPointGrid3D(), false,
                                              cParameter::eDisplayDefault, cWString()));
        AddParameter(new cParameterProfile(this, cWString(L"Curve"), cProfile(0), false, 0,
                                           cParameter::eDisplayDefault, cWString()));
        AddParameter(new cParameterHistogram(this, cWString(L"Levels"), cHistogram(), false,
                                             cParameter::eDisplayDefault, cWString()));
        AddParameter(new cParameterSMHRange(this, cWString(L"Tones"), cSMHRange(), false,
                                            cParameter::eDisplayDefault, cWString()));
        AddParameter(new cParameterImageSource(this, cWString(L"Image"), cImageSource(), false, 0,
                                               cParameter::eDisplayDefault, cWString()));
        AddParameter(new cParameterSequenceSource(this, cWString(L"Sprites"), cSequenceSource(),
                                                  cParameter::eDisplayDefault, cWString()));
        AddParameter(new cParameterPreviewPanel(this, cParameter::eDisplayDefault));
        AddParameter(new cParameterSeparator(this, cParameter::eDisplayDefault));
    }
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return kClass; }
    cAuid BinAUID() const override { return kBin; }
    // Draws nothing; the parameters are exercised by RenderTime instead.
    void Render(RGBABlock*, cRenderContext const&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    cFileConfig config;
    cFileMemory in(data, static_cast<long long>(size));
    // An error from parsing is released and the run goes on, so text that fails part way still has
    // whatever entries config took from it tried below.
    cError::Delete(config.LoadFile(&in));

    cFuzzFilter filter;
    (void)filter.Load(&config, cFileSystemPath(), L"Filter");
    // This second load runs over the state the "Filter" section left, now from the single section
    // "Params", where the prefixes keep equal key names apart: index 3 reads keys starting with
    // "P3_".
    for (int i = 0; i < filter.ParameterCount(); ++i)
        (void)filter.Parameter(i)->Load(&config, L"Params", KeyName("P%d_", i));
    filter.BeginRenderRange(0, 2);
    // Of these times, -3 lies before the range 0 to 2, 0 on its first frame, 1.5 between two
    // frames and 1e6 far past the end. They must stay between the Begin and End calls, which take
    // the same range.
    for (double t : {-3.0, 0.0, 1.5, 1e6})
        filter.RenderTime(t);
    filter.EndRenderRange(0, 2);
    // Saving into an empty configuration runs the writers over whatever values the two loads left.
    cFileConfig out;
    (void)filter.Save(&out, cFileSystemPath(), L"Out");
    return 0;
}
