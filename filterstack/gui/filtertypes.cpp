/*
 * Offers the filter types in a popup and creates the filter that is chosen. InitFilterTypes turns
 * the constant table into menu texts, and GetEffectPopup lists those whose class is registered.
 * The type number serves as the menu line's id, so ManageAddFilter can hand the answer straight to
 * NewFilter, which finds the class through the same table. The simple mode lines share the menu
 * and are told apart by their ids.
 */
#include "filterstack/gui/filtertypes.h"

#include "core/localstring.h"
#include "filterstack/filter.h"
#include "filterstack/filterregistry.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/gui/widgettools.h"
#include "filterstack/registeredfilters.h"
#include "filterstack/stack.h"
#include "requester/aipopup.h"
#include "requester/popup.h"
#include "requester/poptool.h"

#include <cstring>

namespace nFilterStack {

cArray<cCouple<int, cWString>> sgFilterTypes;

namespace {

// The type number doubles as a menu id, so it has to be unique and lie from 0 up to, but not
// including, kSimpleModeOn; ManageAddFilter would not take any other for a type. The name and
// category are numbers of localised strings.
struct cFilterType {
    int type;
    char const* className; // the line of kRegisteredFilters
    int name;
    int category;
};

// In the order the table is filled (the menu sorts its lines).
constexpr cFilterType kFilterTypes[] = {
    {48, "WrappingGrid", 42400, 25940},    {52, "Fade", 42503, 25947},
    {2, "GaussianBlur", 26600, 25941},     {3, "MedianBlur", 26400, 25941},
    {4, "Noise", 27100, 25942},            {8, "Mosaic", 26900, 25942},
    {9, "Shadow", 27500, 25942},           {10, "Blender", 26000, 25942},
    {11, "CubicBlur", 26100, 25941},       {12, "Lumix", 26700, 25942},
    {13, "Negative", 27000, 25942},        {14, "Posterize", 27300, 25942},
    {15, "Solarize", 27050, 25942},        {20, "Print", 27400, 25942},
    {21, "BackgroundGenerator", 40000, 25944}, {22, "CenterBlur", 40100, 25941},
    {24, "DirectionalBlur", 40300, 25941}, {25, "RadialBlur", 40400, 25941},
    {27, "Bevel", 40600, 25942},           {28, "BlackAndWhite", 40700, 25945},
    {29, "ColorAdjust", 40800, 25945},     {30, "Erode", 40900, 25942},
    {31, "Glow", 41000, 25942},            {32, "Curves", 41100, 25945},
    {33, "Grain", 41200, 25942},           {34, "HalfTone", 41300, 25942},
    {35, "Lighting", 41400, 25944},        {37, "Bloom", 41600, 25942},
    {40, "TimeCodeGenerator", 41900, 25944}, {41, "Histogram", 42000, 25945},
    {42, "Sliders", 42100, 25945},         {44, "ColorEraser", 42300, 25945},
    {46, "EasyChromaKeyer", 42202, 25946}, {47, "ColorKeyer", 42203, 25946},
    {56, "KeyFramer", 29200, 25943},       {57, "AutoPaint", 29210, 25948},
    {58, "LumaRange", 42600, 25942},       {62, "Particles", 42700, 25944},
    {67, "ColorReplacer", 44100, 25945},   {68, "Kaleidoscop", 44200, 25940},
    {65, "LensFlare", 44299, 25944},       {69, "MultiPlaneCamera", 44650, 25943},
    {70, "AddBorder", 44700, 25942},       {71, "ToonShading", 44750, 25942},
    {72, "ScanCleanup", 44800, 25945},     {76, "ImageSource", 28000, 25945},
};

// Both the registry test in the menu and the creation in NewFilter build their key here, so an
// offered type is created under the key it was found by.
cAuid ClassId(cRegisteredFilter const& line)
{
    return cAuid(line.classId, line.name);
}

} // namespace

void InitFilterTypes()
{
    // The table is filled once. A second pass would append every type again and double the menu.
    // The texts keep the language in force at the first call.
    static bool inited = false;
    if (inited)
        return;
    inited = true;
    for (cFilterType const& t : kFilterTypes) {
        // For type 2 this joins string 25941, a slash and string 26600.
        cWString text = Local(t.category);
        text += L"/";
        text += Local(t.name);
        sgFilterTypes.Append(cCouple<int, cWString>(t.type, text));
    }
}

cRegisteredFilter const* FilterTypeClass(int type)
{
    // The table stores only the class's name, so the class line is looked up at each call: 2 leads
    // to "GaussianBlur". Callers test for null before they use the line.
    for (cFilterType const& t : kFilterTypes)
        if (t.type == type)
            return FindRegisteredFilter(t.className);
    return nullptr;
}

PopTool* cStackGUI::GetEffectPopup()
{
    InitFilterTypes();
    // Without a stack the menu shows simple mode as off.
    bool const simple = mStack && mStack->SimpleMode();
    PopTool* pop = new PopTool();
    pop->AddLine(GetLocalString(25784), kSimpleModeOff, (simple ? 0 : kPopChecked) | kPopNotPath, nullptr);
    pop->AddLine(GetLocalString(25785), kSimpleModeOn, (simple ? kPopChecked : 0) | kPopNotPath, nullptr);
    pop->AddSeparator();
    // The types are gathered in a list of their own, so that Sort orders them without moving the
    // mode lines and the separator above.
    PopTool types;
    for (int i = 0; i < sgFilterTypes.Count(); ++i) {
        cRegisteredFilter const* line = FilterTypeClass(sgFilterTypes[i].mFirst);
        if (line && cFilterRegistry::Has(ClassId(*line)))
            types.AddLine(sgFilterTypes[i].mSecond, sgFilterTypes[i].mFirst, 0, nullptr);
    }
    types.Sort();
    pop->AddPopList(types.GetPop(), 0);
    return pop;
}

int cStackGUI::DoAddFilter()
{
    PopTool* pop = GetEffectPopup();
    int const answer = AIOpenPopup(pop->GetPop(), 0);
    // GetEffectPopup hands over ownership, and only the answer is needed once the popup has
    // closed.
    delete pop;
    ManageAddFilter(answer);
    return 1;
}

void cStackGUI::ManageAddFilter(int id)
{
    // An answer of 2 creates a GaussianBlur. A negative answer is not taken for a type, and a type
    // that yields no filter adds nothing.
    if (id >= 0 && id < kSimpleModeOn) {
        if (cFilter* filter = NewFilter(id))
            AddFilter(filter, -1);
    } else if (id == kSimpleModeOn) {
        // Choosing simple mode while it is already on changes nothing; otherwise the switch is
        // followed by deleting the filters other than the current one. Turning it off deletes
        // none.
        if (mStack && !mStack->SimpleMode()) {
            mStack->SimpleMode(true);
            DeleteAllFiltersButCurrent();
        }
    } else if (id == kSimpleModeOff) {
        if (mStack)
            mStack->SimpleMode(false);
    }
}

cFilter* cStackGUI::NewFilter(int type)
{
    cRegisteredFilter const* line = FilterTypeClass(type);
    // The class line is dereferenced below, so an unknown type has to end here.
    if (!line)
        return nullptr;
    return cFilterRegistry::New(ClassId(*line), cAuid(true, "<AUTO>"), mStack, nullptr);
}

} // namespace nFilterStack
