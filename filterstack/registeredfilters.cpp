/*
 * Links the fixed table of filter classes to the class registry, the preset bin registry and the
 * localised names. A cFilterClassRegistration object names its table line and brings a factory;
 * RegisteredFilter finds the line and RegisterFilterClass enters it in both registries. Display
 * names take the same lookup but go on to the localised string table. Registration fetches no
 * localised text, so it can run before the default encoding is known.
 */
#include "filterstack/registeredfilters.h"

#include "filterstack/binregistry.h"
#include "filterstack/filter.h"
#include "filterstack/filterclass.h"
#include "core/localstring.h"

#include <cstring>
#include <stdexcept>

namespace nFilterStack {

// The lines hold just literals and numbers, so the table is ready before constructors of static
// objects run, and filter classes may register from such objects. The count must match the lines:
// with too few, the rest would have null names, which FindRegisteredFilter would pass to strcmp;
// with too many, it does not compile. A name is both the lookup key and the registered name, so
// changing its spelling here means changing it wherever the filter is looked up.
cRegisteredFilter const kRegisteredFilters[kRegisteredFilterCount] = {
    {"AddBorder", "336406c8-bc40-11d7-8099-00105aafaaab", "3364e444-bc40-11d7-9947-00105aafaaab", 44700},
    {"AutoPaint", "32b6e8a8-bc40-11d7-9d7c-00105aafaaab", "328c5ab6-bc40-11d7-9c76-00105aafaaab", 29210},
    {"BackgroundGenerator", "328d5326-bc40-11d7-9ea9-00105aafaaab", "32ac25ee-bc40-11d7-8822-00105aafaaab", 40000},
    {"Bevel", "67065108-c806-11d7-941d-00105aafaaab", "670735aa-c806-11d7-9c8b-00105aafaaab", 40600},
    {"BlackAndWhite", "67097e78-c806-11d7-8270-00105aafaaab", "670a5384-c806-11d7-83c0-00105aafaaab", 40700},
    {"Blender", "328ed55c-bc40-11d7-9980-00105aafaaab", "32adec08-bc40-11d7-92fa-00105aafaaab", 26000},
    {"Bloom", "67230f0a-c806-11d7-8133-00105aafaaab", "6723e27c-c806-11d7-9f7c-00105aafaaab", 41600},
    {"CenterBlur", "3290a71a-bc40-11d7-9764-00105aafaaab", "32b1780a-bc40-11d7-857e-00105aafaaab", 40100},
    {"ColorAdjust", "670bf91e-c806-11d7-9202-00105aafaaab", "670cc696-c806-11d7-8525-00105aafaaab", 40800},
    {"ColorEraser", "6737d9ee-c806-11d7-8c0e-00105aafaaab", "6738bb52-c806-11d7-8cbc-00105aafaaab", 42300},
    {"ColorKeyer", "673f8e64-c806-11d7-8353-00105aafaaab", "674061ae-c806-11d7-8e71-00105aafaaab", 42203},
    {"ColorReplacer", "675f5aa0-c806-11d7-9613-00105aafaaab", "67610b16-c806-11d7-919f-00105aafaaab", 44100},
    {"CubicBlur", "329360f4-bc40-11d7-85d3-00105aafaaab", "32b7d010-bc40-11d7-97c2-00105aafaaab", 26100},
    {"Curves", "6713defe-c806-11d7-81cb-00105aafaaab", "6714b266-c806-11d7-83da-00105aafaaab", 41100},
    {"DirectionalBlur", "32944550-bc40-11d7-885b-00105aafaaab", "32ba8116-bc40-11d7-8696-00105aafaaab", 40300},
    {"EasyChromaKeyer", "673dc07a-c806-11d7-8286-00105aafaaab", "673eb552-c806-11d7-8676-00105aafaaab", 42202},
    {"Erode", "670e6d8e-c806-11d7-8136-00105aafaaab", "670fb220-c806-11d7-903a-00105aafaaab", 40900},
    {"Fade", "67486f0c-c806-11d7-927f-00105aafaaab", "67494d64-c806-11d7-9c8e-00105aafaaab", 42503},
    {"GaussianBlur", "32960854-bc40-11d7-95d8-00105aafaaab", "32bd8c08-bc40-11d7-9856-00105aafaaab", 26600},
    {"Glow", "67116020-c806-11d7-82e2-00105aafaaab", "6712331a-c806-11d7-81ce-00105aafaaab", 41000},
    {"Grain", "6716ca4c-c806-11d7-8bf7-00105aafaaab", "6717c4ce-c806-11d7-9f64-00105aafaaab", 41200},
    {"HalfTone", "67196c66-c806-11d7-9c40-00105aafaaab", "671a403c-c806-11d7-8eb1-00105aafaaab", 41300},
    {"Histogram", "672ece26-c806-11d7-8167-00105aafaaab", "672fc79a-c806-11d7-8ca8-00105aafaaab", 42000},
    {"ImageSource", "04523B64-2B9D-11D6-9FE7-00105AAFAAAB", "045368F4-2B9D-11D6-8260-00105AAFAAAB", 28000},
    {"Kaleidoscop", "67639ba6-c806-11d7-9868-00105aafaaab", "67647530-c806-11d7-8f4c-00105aafaaab", 44200},
    {"KeyFramer", "3296ea12-bc40-11d7-97d1-00105aafaaab", "32c0ca58-bc40-11d7-9397-00105aafaaab", 29200},
    {"LensFlare", "675617b0-c806-11d7-9c6e-00105aafaaab", "6756ec4e-c806-11d7-851c-00105aafaaab", 44299},
    {"Lighting", "671caf16-c806-11d7-896b-00105aafaaab", "671defa2-c806-11d7-95cc-00105aafaaab", 41400},
    {"LumaRange", "675112c4-c806-11d7-944e-00105aafaaab", "6751e7bc-c806-11d7-9783-00105aafaaab", 42600},
    {"Lumix", "3297ca4a-bc40-11d7-902f-00105aafaaab", "32c29108-bc40-11d7-8094-00105aafaaab", 26700},
    {"MedianBlur", "32927ec8-bc40-11d7-9894-00105aafaaab", "32b500ba-bc40-11d7-9e0a-00105aafaaab", 26400},
    {"Mosaic", "32998c90-bc40-11d7-83f3-00105aafaaab", "32c53818-bc40-11d7-8bd1-00105aafaaab", 26900},
    {"MultiPlaneCamera", "044A63BC-2B9D-11D6-956A-00105AAFAAAB", "044B4B10-2B9D-11D6-9413-00105AAFAAAB", 44600},
    {"Negative", "329c2edc-bc40-11d7-8638-00105aafaaab", "32cb8650-bc40-11d7-9e90-00105aafaaab", 27000},
    {"Noise", "329d1310-bc40-11d7-9da0-00105aafaaab", "32cd4e4a-bc40-11d7-88f9-00105aafaaab", 27100},
    {"Particles", "674f2770-c806-11d7-9f98-00105aafaaab", "675037dc-c806-11d7-899c-00105aafaaab", 42700},
    {"Posterize", "329df780-bc40-11d7-9cbd-00105aafaaab", "32ce2d24-bc40-11d7-8c28-00105aafaaab", 27300},
    {"Print", "329fbe08-bc40-11d7-9155-00105aafaaab", "32d1a95e-bc40-11d7-88ec-00105aafaaab", 27400},
    {"RadialBlur", "32a0a200-bc40-11d7-9d4b-00105aafaaab", "32d3367a-bc40-11d7-800a-00105aafaaab", 40400},
    {"ScanCleanup", "044C3750-2B9D-11D6-9C40-00105AAFAAAB", "044D61AC-2B9D-11D6-8A01-00105AAFAAAB", 44800},
    {"Shadow", "32a185da-bc40-11d7-8c2b-00105aafaaab", "32d5fce8-bc40-11d7-9330-00105aafaaab", 27500},
    {"Sliders", "67317ec8-c806-11d7-9df7-00105aafaaab", "67325686-c806-11d7-8d0a-00105aafaaab", 42100},
    {"Solarize", "32a35496-bc40-11d7-8a32-00105aafaaab", "32d7c096-bc40-11d7-908f-00105aafaaab", 27050},
    {"TimeCodeGenerator", "672b0336-c806-11d7-9047-00105aafaaab", "672c3fc6-c806-11d7-9eea-00105aafaaab", 41900},
    {"ToonShading", "83565124-03f9-11da-9913-000f1f02191b", "83568b4e-03f9-11da-86c9-000f1f02191b", 44750},
    {"WrappingGrid", "67416fea-c806-11d7-9a58-00105aafaaab", "67424dde-c806-11d7-8230-00105aafaaab", 42400},
};

// A linear search by exact, case-sensitive name: "Glow" finds the line with text number 41000,
// "glow" finds nothing. The line found belongs to the static table, so the pointer stays valid and
// must not be freed.
cRegisteredFilter const* FindRegisteredFilter(char const* name)
{
    // A null name fails the test on every line and ends in the null result.
    for (cRegisteredFilter const& line : kRegisteredFilters)
        if (name && std::strcmp(line.name, name) == 0)
            return &line;
    return nullptr;
}

void RegisterFilterClass(cRegisteredFilter const& line, tFilterFactory factory)
{
    // Names are ASCII: the same under every encoding, and read before the encoding is set.
    cWString const name(line.name, cWString::eUTF8);
    // The class and its bin have different identifiers but share one name. The factory goes with
    // the class alone.
    cFilterRegistry::Register(cAuid(line.classId, line.name), name, factory);
    // The bin function is the same for every filter, so what tells the bins apart is the
    // identifier and name given here.
    cBinRegistry::Register(cAuid(line.binId, line.name), name, cFilter::NewFilterBin);
}

// The strict form of the lookup, for callers that cannot go on without a line. It returns a
// reference, so they need no null test.
cRegisteredFilter const& RegisteredFilter(char const* name)
{
    cRegisteredFilter const* line = FindRegisteredFilter(name);
    // An unknown name throws. In the constructor of a static object nothing can catch this, so a
    // misspelt filter name ends the program at start.
    if (!line)
        throw std::logic_error("no registered filter line");
    return *line;
}

// Goes from registry name to text number to localised text: "Bevel" leads to 40600, which
// FilterText looks up. The text is fetched anew on each call, and an unknown name throws as in
// RegisteredFilter.
cWString FilterDisplayName(char const* name)
{
    return FilterText(RegisteredFilter(name).nameText);
}

cWString FilterText(int number)
{
    // Localised strings are read in the default encoding, unlike the registry names, which are
    // decoded as UTF-8. A call therefore gives the right characters only once that encoding is
    // set.
    return cWString(GetLocalString(nullptr, number), cWString::eDefault);
}

cFilterClassRegistration::cFilterClassRegistration(char const* name, tFilterFactory factory)
{
    // The work is done in the constructor, so creating the object is the registration. The line is
    // looked up first; if that throws, neither registry has been touched.
    RegisterFilterClass(RegisteredFilter(name), factory);
}

} // namespace nFilterStack
