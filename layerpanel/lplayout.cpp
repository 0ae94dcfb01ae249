/*
 * Maps frames to horizontal pixels and layers to rows, and keeps the panel's zoom, scroll
 * positions, sliders and title in step with them. A frame's place on the axis is frame *
 * kFrameWidth * ratio, and its place in the view is that less axisScroll. The ratio and the scroll
 * positions live in the panel data reached through Data(), so a change made by one function shows
 * in the next. The fit commands reduce their target to a frame range, FitRatioFromPos turns it
 * into a ratio and a scroll, TraceHSlider updates the slider, and a redraw follows.
 */
#include "layerpanel/lplayout.h"

#include "core/localstring.h"
#include "keyframes/filter16.h"
#include "keyframes/keylist.h"
#include "layerpanel/lpredraw.h"
#include "layerpanel/lpstate.h"
#include "layerpanel/paneldata.h"
#include "layerpanel/timecode.h"
#include "platform/soundsequence.h"
#include "platform/textdrawing.h"
#include "project/layer.h"
#include "project/layerdisplay.h"
#include "project/multiproject.h"
#include "project/puredraw.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiguicolor.h"
#include "requester/reqsyscalls.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

using namespace nLayerPanel;

namespace {

// Two values at opposite limits differ by 8.0e18, still below the 64-bit maximum of about 9.2e18,
// so the margins and differences taken from them do not overflow.
constexpr double kAxisLimit = 4.0e18; // axis pixels kept well inside 64 bits

cMultiProject* Project()
{
    return cMultiProject::Current();
}

LayerPanelData& Data()
{
    // Stands in when no panel data exists. It is reset on each such call, so callers can read
    // defaults and write freely, but nothing written there lasts beyond the next call to Data().
    static LayerPanelData none;
    LayerPanelData* data = LPPanelData();
    return data ? *data : (none = LayerPanelData());
}

double Ratio()
{
    return std::clamp(Data().ratio, kMinRatio, 1.0);
}

std::int64_t ToAxis(double v)
{
    // std::clamp lets a NaN through, and converting one to an integer is undefined.
    if (std::isnan(v))
        return 0;
    return static_cast<std::int64_t>(std::clamp(v, -kAxisLimit, kAxisLimit));
}

int ToInt(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

// The size of a gadget of the open panel; 0 without one.
void GadgetSize(int id, int* w, int* h)
{
    int x = 0, y = 0;
    *w = *h = 0;
    if (State().req)
        AIGetButtonPos(State().req, id, &x, &y, w, h, 0);
}

int GadgetWidth(int id)
{
    int w, h;
    GadgetSize(id, &w, &h);
    return w;
}

int GadgetHeight(int id)
{
    int w, h;
    GadgetSize(id, &w, &h);
    return h;
}

// Number of parameters of a list that have keys.
int KeyedParams(KeyList* list, int* total)
{
    int keyed = 0, count = 0;
    for (int n = 0;; ++n) {
        int const id = list->ops.enumparams(list, n);
        if (!id)
            break;
        ++count;
        if (list->ops.isempty(list, id) == 0)
            ++keyed;
    }
    if (total)
        *total = count;
    return keyed;
}

// The range of the keys of every parameter (param 0) or of one.
bool KeyRange(KeyList* list, int param, double* first, double* last)
{
    // For a single parameter without keys the outputs are left untouched, so a caller that ignores
    // the result must preset them.
    if (param) {
        if (list->ops.getnumkeys(list, param) <= 0)
            return false;
        *first = list->ops.getfirstkeypos(list, param);
        *last = list->ops.getlastkeypos(list, param);
        return true;
    }
    double lo = 1000000.0, hi = -1000000.0;
    bool any = false;
    for (int n = 0;; ++n) {
        int const id = list->ops.enumparams(list, n);
        if (!id || list->ops.getnumkeys(list, id) <= 0)
            break;
        lo = std::min(lo, list->ops.getfirstkeypos(list, id));
        hi = std::max(hi, list->ops.getlastkeypos(list, id));
        any = true;
    }
    *first = lo;
    *last = hi;
    return any;
}

// Start and stop + 1 over the layers; false without layers.
bool LayerRange(std::int64_t* lo, std::int64_t* hi)
{
    cMultiProject* project = Project();
    *lo = INT_MAX;
    *hi = INT_MIN;
    bool any = false;
    for (cLayer* l = project ? project->FirstLayer() : nullptr; l; l = cMultiProject::NextLayer(l)) {
        *lo = std::min<std::int64_t>(*lo, l->Start());
        *hi = std::max<std::int64_t>(*hi, static_cast<std::int64_t>(l->Stop()) + 1);
        any = true;
    }
    return any;
}

bool SoundRange(double* a, double* b)
{
    cMultiProject* project = Project();
    if (!project || !project->mSound)
        return false;
    *a = project->mSoundStart * project->mFrameRate;
    *b = *a + project->mSound->duration * project->mFrameRate;
    return std::isfinite(*a) && std::isfinite(*b);
}

void Refresh()
{
    PURedrawInterface(true);
}

} // namespace

int LayerLineHeight(cLayer* layer)
{
    if (!layer)
        return 0;
    if (layer->mCollapsed)
        return 22;
    cMultiProject* project = layer->mProject;
    if (!project || layer != project->mCurrentLayer)
        return 66;
    KeyList* list = Filter16_GetKeyList();
    if (!list)
        return 66;
    // Only the current layer shows key rows. With the full display, 3 keyed parameters make 88 +
    // 22 * 3 = 154; a list with a single parameter stays at 88.
    if (!State().showFullKeyFrame)
        return 88;
    int total = 0;
    int const keyed = KeyedParams(list, &total);
    if (keyed < 2 && total < 2)
        return 88;
    return 88 + 22 * keyed;
}

// Adds up the heights of the rows above the layer, without the scroll. Null, or a layer that is
// not in the list, gives the height of all rows, which TraceVSlider uses as its total.
int LayerLineTop(cLayer* layer)
{
    cMultiProject* project = Project();
    int top = 0;
    for (cLayer* l = project ? project->FirstLayer() : nullptr; l && l != layer; l = cMultiProject::NextLayer(l))
        top += LayerLineHeight(l);
    return top;
}

std::int64_t FrameX(double frame)
{
    return ToAxis(std::trunc(frame * kFrameWidth * Ratio())) - Data().axisScroll;
}

// The inverse of FrameX, but unrounded. As FrameX drops fractions of a pixel, a frame sent through
// both may not come back exactly.
double XFrame(std::int64_t x)
{
    return static_cast<double>(x + Data().axisScroll) / (kFrameWidth * Ratio());
}

void TraceVSlider(HReq* req)
{
    LayerPanelData& d = Data();
    int const total = LayerLineTop(nullptr) + 10;
    int const visible = GadgetHeight(kLeftColumn);
    // Keeps the view from running past the last row: with 300 in total and 200 visible, a scroll
    // of 150 becomes 100.
    if (total <= visible)
        d.rowScroll = 0;
    else if (d.rowScroll + visible > total)
        d.rowScroll = total - visible;
    if (req)
        AIChangeSlider(req, kVSlider, 1, 1, 0, total, std::max(visible - 1, 1), d.rowScroll);
}

void TraceHSlider(HReq* req, int keep)
{
    LayerPanelData& d = Data();
    double const p = kFrameWidth * Ratio();
    std::int64_t const view = GadgetWidth(kTimeLines);
    std::int64_t lo, hi;
    LayerRange(&lo, &hi);
    std::int64_t left = ToAxis(std::floor(static_cast<double>(lo) * p)) - 25;
    std::int64_t right = ToAxis(std::ceil(static_cast<double>(hi) * p)) + 25;
    // With keep, the scroll is pulled back to the layers plus a 25 pixel margin; the left edge is
    // tested last and wins when the range is narrower than the view. Otherwise the scroll stays
    // and the slider's range grows to take in the view.
    if (keep) {
        if (right < d.axisScroll + view)
            d.axisScroll = right - view;
        if (left > d.axisScroll)
            d.axisScroll = left;
    } else {
        left = std::min(left, d.axisScroll);
        right = std::max(right, d.axisScroll + view - 1);
    }
    d.sliderOrigin = left;
    if (req) {
        // The slider counts in int: a wider range is scaled down.
        std::int64_t total = right - left + 1, pos = d.axisScroll - left, vis = view;
        // All three values are halved together to keep their proportions: a total of 5000000000
        // takes two halvings to 1250000000, so the position is quartered as well.
        while (total > INT_MAX) {
            total /= 2;
            pos /= 2;
            vis = std::max<std::int64_t>(vis / 2, 1);
        }
        AIChangeSlider(req, kHSlider, ToInt(total), ToInt(vis), ToInt(pos), 1, 1, 0);
    }
}

int SetSlidersPos(cLayer* layer, int frame)
{
    LayerPanelData& d = Data();
    int changes = 0;
    int const view = GadgetHeight(kTimeLines);
    if (layer) {
        int const t = LayerLineTop(layer), h = LayerLineHeight(layer);
        if (d.rowScroll <= t && t + h > d.rowScroll + view && d.rowScroll + view - h >= 1) {
            d.rowScroll = std::max(t + h - view - 1, 0);
            ++changes;
        } else if (d.rowScroll > t && t + h < d.rowScroll + view) {
            d.rowScroll = t;
            ++changes;
        }
    }
    double const p = kFrameWidth * Ratio();
    std::int64_t const x0 = ToAxis(std::trunc(static_cast<double>(frame) * p));
    std::int64_t const x1 = ToAxis(std::trunc((static_cast<double>(frame) + 1.0) * p));
    std::int64_t const width = GadgetWidth(kTimeLines);
    std::int64_t const s = d.axisScroll;
    // Keeps the frame 25 pixels clear of either side. With a width of 800, no scroll and x1 at
    // 1000, the scroll becomes 226 and x1 shows at 774. Both tests use the old scroll, so in a
    // very narrow view the right side decides.
    if (x0 - s <= 25) {
        d.axisScroll = x0 - 25;
        ++changes;
    }
    if (x1 - s >= width - 25) {
        d.axisScroll = x1 - width + 26;
        ++changes;
    }
    return changes;
}

// Scrolls when x lies outside the time bar and returns the opposite of the scroll change; adding
// that to x keeps it on the same axis pixel. An x of -30 scrolls by -20 and returns 20; 5 past the
// width scrolls by 9 and returns -9. The step is capped at 20 to the left and 24 to the right.
int ScrollHLayer(int x)
{
    LayerPanelData& d = Data();
    int const width = GadgetWidth(kTimeBar);
    if (x < -20) {
        d.axisScroll -= 20;
        return 20;
    }
    if (x < 0) {
        d.axisScroll += x;
        return -x;
    }
    if (x < width)
        return 0;
    int const dx = std::min(x, width + 20);
    d.axisScroll += dx - width + 4;
    return width - dx - 4;
}

void FitRatioFromPos(HReq* req, double a, double b, int centre)
{
    LayerPanelData& d = Data();
    // The 50 pixels taken off leave 25 on each side. A gadget 850 wide offers 800, so a span of
    // 1600 pixels at full size gives a ratio of 0.5.
    double const width = State().req ? GadgetWidth(kTimeLines) - 50 : State().windowW - 100;
    double const span = kFrameWidth * b - kFrameWidth * a + 1;
    double r = span > 0 ? width / span : 1.0;
    if (!std::isfinite(r) || r <= 0)
        r = kMinRatio;
    if (r <= 1.0 || !centre) {
        d.ratio = std::clamp(r, kMinRatio, 1.0);
        d.axisScroll = ToAxis(std::floor(kFrameWidth * a * d.ratio)) - 25;
    } else {
        // The range is smaller than the view even at full size, so it is centred rather than
        // enlarged: 800 available and a span of 100 put 350 + 25 pixels before its start.
        d.ratio = 1.0;
        d.axisScroll = ToAxis(std::floor(kFrameWidth * a - (width - span) * 0.5)) - 25;
    }
    if (State().req)
        TraceHSlider(req, 0);
}

void FitRatioProject(HReq* req)
{
    std::int64_t lo, hi;
    if (!LayerRange(&lo, &hi))
        lo = hi = 0;
    // Frame 0 is always brought into view, even when the first layer starts later.
    FitRatioFromPos(req, static_cast<double>(std::min<std::int64_t>(lo, 0)), static_cast<double>(hi), 0);
}

void FitRatioKey(HReq* req)
{
    KeyList* list = Filter16_GetKeyList();
    double first, last;
    if (!list || !KeyRange(list, 0, &first, &last))
        return;
    // Rounded outwards so that the last key's whole frame shows: keys at 10 and 20 give 10 to 21.
    FitRatioFromPos(req, std::floor(first + 0.5), std::ceil(last + 0.5), 0);
}

void FitRatioSound(HReq* req)
{
    double a, b;
    if (SoundRange(&a, &b))
        FitRatioFromPos(req, a, b, 0);
}

void FitRatioAll(HReq* req)
{
    // Starting from 0 to 0, the range can only grow, so frame 0 stays inside it whatever the
    // layers, keys and sound add.
    double a = 0.0, b = 0.0;
    std::int64_t lo, hi;
    if (LayerRange(&lo, &hi)) {
        a = std::min(a, static_cast<double>(lo));
        b = std::max(b, static_cast<double>(hi));
    }
    double first, last;
    if (KeyList* list = Filter16_GetKeyList(); list && KeyRange(list, 0, &first, &last)) {
        a = std::min(a, std::floor(first + 0.5));
        b = std::max(b, std::ceil(last + 0.5));
    }
    double sa, sb;
    if (SoundRange(&sa, &sb)) {
        a = std::min(a, sa);
        b = std::max(b, sb);
    }
    FitRatioFromPos(req, a, b, 0);
}

void LPFitToProject()
{
    FitRatioProject(State().req);
    Refresh();
}

void LPFitToKey()
{
    FitRatioKey(State().req);
    Refresh();
}

void LPFitToLayer()
{
    cMultiProject* project = Project();
    if (project && project->mCurrentLayer)
        FitRatioFromPos(State().req, project->mCurrentLayer->Start(),
                        static_cast<double>(project->mCurrentLayer->Stop()) + 1.0, 0);
    Refresh();
}

void LPFitToImage()
{
    cMultiProject* project = Project();
    if (project) {
        FitRatioFromPos(State().req, project->CurrentFrame(), static_cast<double>(project->CurrentFrame()) + 1.0, 1);
        // The second trace, with keep set, may shift the centred view back towards the layers when
        // the frame lies near or beyond their ends.
        if (State().req)
            TraceHSlider(State().req, 1);
    }
    Refresh();
}

void LPFitToSelect()
{
    cState const& s = State();
    if (s.iSel) {
        int const lo = std::min(s.iSelStart, s.iSelStop), hi = std::max(s.iSelStart, s.iSelStop);
        FitRatioFromPos(s.req, lo, static_cast<double>(hi) + 1.0, 0);
    }
    Refresh();
}

void LPFitToSound()
{
    FitRatioSound(State().req);
    Refresh();
}

namespace {

void StepRatio(double delta)
{
    LayerPanelData& d = Data();
    d.ratio = std::clamp(d.ratio + delta, kMinStepRatio, 1.0);
    if (State().req) {
        // The step leaves axisScroll as it was, though the layers' pixel range has changed with
        // the ratio; keep brings the view back to them.
        TraceHSlider(State().req, 1);
        LPRedrawLayerChanged(false);
    }
}

} // namespace

void ToggleTimeLineRatioIn()
{
    StepRatio(0.05);
}

void ToggleTimeLineRatioOut()
{
    StepRatio(-0.05);
}

Pixel GetLayerUIColor(int index)
{
    static constexpr unsigned char kTags[12][3] = {
        {62, 62, 140},  {40, 90, 40},   {40, 90, 90},   {112, 50, 50},  {140, 61, 137},  {90, 64, 39},
        {130, 130, 201}, {80, 178, 80}, {80, 178, 178}, {178, 80, 80}, {178, 80, 177}, {182, 132, 84},
    };
    // Tags count from 1; 0 and anything else outside 1 to 12 get the default colour.
    if (index < 1 || index > 12)
        return AIGUIColor()->mGadgetElementDefault;
    unsigned char const* c = kTags[index - 1];
    return nPixel::Make(255, c[0], c[1], c[2]);
}

cWString PrintLayerName(cWString const& name, int width)
{
    if (name.IsEmpty())
        return cWString(GetLocalString(25090), cWString::eDefault);
    cWString text = name;
    // Each pass drops four characters and adds three dots, so the text gets one shorter:
    // "Background" becomes "Backgr...", then "Backg...". It stops below five characters even if
    // the text is still too wide. A width of 0 means no limit.
    if (width != 0)
        while (text.Length() >= 5 && StringLength(text) > width)
            text = cWString(std::as_const(text).Before(text.Length() - 4)) + L"...";
    return text;
}

cWString FaitProjectTitreString()
{
    cMultiProject* project = Project();
    if (!project)
        return cWString();
    char const* file = std::strrchr(project->mName, '/');
    file = file ? file + 1 : project->mName;
    cWString title(GetLocalString(25093), cWString::eDefault);
    title += cWString(L" : ");
    title += *file ? cWString(file, cWString::eUTF8) : cWString(GetLocalString(25091), cWString::eDefault);
    // The last image counts from 0: with a last of 9 and a first frame of 1, the title shows 1, 10
    // and a length of 10.
    int const last = GetLastImageNum();
    title += cWString(L" [ ") + TimeCode(project->FirstFrame()) + cWString(L" , ") +
             TimeCode(ToInt(static_cast<std::int64_t>(last) + project->FirstFrame())) + cWString(L"  (") +
             TimeCode(ToInt(static_cast<std::int64_t>(last) + 1)) + cWString(L")") + cWString(L" ]        ");
    return title;
}

void SetPannelNamePos(cLayer* layer, int a, int b)
{
    cMultiProject* project = Project();
    if (!State().req || !project)
        return;
    if (!layer)
        layer = project->mCurrentLayer;
    // A b before a is raised to a, so the length shown is at least 1.
    int const hi = std::max(a, b);
    cWString title = FaitProjectTitreString();
    title += cWString(GetLocalString(25092), cWString::eDefault) + cWString(L" : ");
    if (layer)
        title += cWString(layer->mName, cWString::eUTF8);
    title += cWString(L" [ ") + TimeCode(a) + cWString(L" , ") + TimeCode(hi) + cWString(L"  (") +
             TimeCode(ToInt(static_cast<std::int64_t>(hi) - a + 1)) + cWString(L")") + cWString(L" ]");
    AIRenameReq(State().req, title);
}

void SetPannelName(cLayer* layer)
{
    cMultiProject* project = Project();
    if (!layer && project)
        layer = project->mCurrentLayer;
    if (layer)
        SetPannelName(layer, layer->Start(), layer->Stop());
}

void SetPannelName(cLayer* layer, long long start, long long stop)
{
    cMultiProject* project = Project();
    if (!project || !layer)
        return;
    // The range comes in without the project's first frame, which is added here; SetPannelNamePos
    // expects it included. The sum is made in 64 bits and limited to int afterwards.
    SetPannelNamePos(layer, ToInt(start + project->FirstFrame()), ToInt(stop + project->FirstFrame()));
}

void SetPannelNameKey(KeyList* list, int param, int)
{
    if (!State().req || !list)
        return;
    double first = 0, last = 0;
    KeyRange(list, param, &first, &last);
    // Limited before the conversion, since casting a double beyond the integer's range is
    // undefined.
    int const f = ToInt(static_cast<std::int64_t>(std::clamp(first, -2e9, 2e9)));
    int const l = ToInt(static_cast<std::int64_t>(std::clamp(last, -2e9, 2e9)));
    cWString title = FaitProjectTitreString();
    title += cWString(GetLocalString(25094), cWString::eDefault) + cWString(L" : ");
    if (list->name)
        title += cWString(list->name, cWString::eDefault);
    title += cWString(L" [ ") + TimeCode(f) + cWString(L" , ") + TimeCode(std::max(f, l)) + cWString(L"  (") +
             TimeCode(list->ops.getnumkeys(list, param)) + cWString(L")") + cWString(L" ]");
    AIRenameReq(State().req, title);
}
