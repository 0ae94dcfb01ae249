// The camera's set-up wizard: the user chooses the open projects or the
// current project's layers as sources, ticks the ones wanted and gives each a
// colour and a depth; one plane is appended per ticked source.
#include "filterstack/filters/multiplane/multiplanecamera.h"

#include "core/localstring.h"
#include "core/wstring.h"
#include "filterstack/imagesource.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parametergrouparray.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parametersource.h"
#include "project/layer.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aitextbutton.h"
#include "requester/pickcolor.h"
#include "requester/textfilters.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace nFilterStack {

// The source kind chosen last: the open projects (true) or the layers.
bool sgFromProjects = true;
// Whether the first requester went on to the second.
bool sgContinue = false;

namespace {

constexpr unsigned long kWizardFlags = 0x14;
// Ids of the text lines start here, above the row ids 130 + 100 * k + 0..4 for every k up to 998.
constexpr int kTextLineId = 100000;
// Row k owns the ids from 130 + 100 * k: +0 tick box, +1 colour swatch, +2 name, +3 depth field,
// +4 slider. OpenWizard, WizardMessage1 and BuildPlanes all rely on these offsets, so change them
// together.
constexpr int kFirstRow = 130;
constexpr int kRowStep = 100;
constexpr int kSwatchW = 18, kSwatchH = 16;
constexpr int kCheckProjects = 20, kProjectsText = 21, kCheckLayers = 22, kLayersText = 23;
constexpr int kOK = 1, kCancel = 2;

Pixel const kPalette[6] = {nPixel::Make(255, 255, 0, 0),   nPixel::Make(255, 0, 255, 0),
                           nPixel::Make(255, 0, 0, 255),   nPixel::Make(255, 0, 255, 255),
                           nPixel::Make(255, 255, 0, 255), nPixel::Make(255, 255, 255, 0)};

cWString Text(int number)
{
    return cWString(GetLocalString(number), cWString::eUTF8);
}

// The record the colour picker works on.
struct cPickRecord {
    HReq* requester;
    int id;
    Pixel colour;
};

// Paints the button's whole image in one colour and redraws it; without an image nothing happens.
// The pixel count is widened to long long before multiplying, so it cannot overflow an int.
void FillSwatch(HReq* requester, int id, Pixel colour)
{
    if (RGBABlock* image = AIGetButtonImage(requester, id, 0)) {
        if (image->pixels)
            for (long long i = 0, n = (long long)image->width * image->height; i < n; ++i)
                image->pixels[i] = colour;
        AIRefreshButton(requester, id);
    }
}

// The swatch image is where a row's colour is kept: FillSwatch paints it evenly, so the first
// pixel stands for all. Without a usable image the result is 0.
Pixel SwatchColour(HReq* requester, int id)
{
    RGBABlock const* image = AIGetButtonImage(requester, id, 0);
    return image && image->pixels && image->width > 0 && image->height > 0 ? image->pixels[0] : 0;
}

// The sources of the second requester: the open projects, or the layers of
// the current project, in list order.
struct cSource {
    cWString name;
    bool current;
};

// The file name without its folder and last extension: "/work/shot.v2.abc" gives "shot.v2". A name
// whose only dot comes first, such as ".abc", is kept whole.
cWString ProjectName(cMultiProject const* project)
{
    char const* name = project->mName;
    if (char const* slash = std::strrchr(name, '/'))
        name = slash + 1;
    std::size_t length = std::strlen(name);
    if (char const* dot = std::strrchr(name, '.'); dot && dot != name)
        length = std::size_t(dot - name);
    std::string const base(name, length);
    return cWString(base.c_str(), cWString::eUTF8);
}

// The position in this list is the source's identity: row k, UseProject(k) and kLayerAt + k all
// count in this order. It is built once to fill the requester and again in BuildPlanes. Asking for
// layers without a current project gives an empty list.
cArray<cSource> Sources(bool projects)
{
    cArray<cSource> list;
    cMultiProject* current = cMultiProject::Current();
    if (projects) {
        for (int i = 0; cMultiProject* p = PUEnumProjects(i); ++i)
            list.Append(cSource{ProjectName(p), p == current});
    } else if (current) {
        for (int i = 0; cLayer* layer = PUFindLayerFromPos(current, i); ++i)
            list.Append(cSource{cWString(layer->mName, cWString::eUTF8), layer == current->mCurrentLayer});
    }
    return list;
}

void AddTextLines(HReq* requester, cArray<cWString> const& lines)
{
    for (int i = 0; i < lines.Count(); ++i) {
        AIAddFlatButton(requester, kTextLineId + i, 9, 5 + 20 * i, 253, 0, "");
        // Outside text is never a format.
        AISetButtonName(requester, kTextLineId + i, 0, lines[i]);
    }
}

cArray<cWString> Lines(int number)
{
    cArray<cWString> lines;
    Split(lines, Text(number), cWString(L"\n"));
    return lines;
}

bool KeyIs(void const* data, wchar_t c)
{
    auto const* m = static_cast<AIKeyMsg const*>(data);
    return m && !m->keys.IsEmpty() && m->keys[0] == c;
}

int AIMessage0(HReq* requester, int message, void* data)
{
    auto* filter = static_cast<cFSFMultiPlaneCamera*>(AIGetUserData(requester));
    return filter ? filter->WizardMessage0(requester, message, data) : 1;
}

int AIMessage1(HReq* requester, int message, void* data)
{
    auto* filter = static_cast<cFSFMultiPlaneCamera*>(AIGetUserData(requester));
    return filter ? filter->WizardMessage1(requester, message, data) : 1;
}

} // namespace

// Repaints the swatch at every call from the picker, which is why WizardMessage1 keeps the earlier
// colour to put back. Phase 2 is answered with 0, the others with 1.
int FPickColor(void* record, Pixel colour, int phase)
{
    auto* r = static_cast<cPickRecord*>(record);
    FillSwatch(r->requester, r->id, colour);
    r->colour = colour;
    return phase == 2 ? 0 : 1;
}

// Runs the two requesters in turn, each held in AILockReq while its messages go to WizardMessage0
// or WizardMessage1. The first leaves its answer in sgFromProjects and sgContinue; the second acts
// from its own handler.
void cFSFMultiPlaneCamera::OpenWizard()
{
    cArray<cWString> const intro = Lines(44851);
    int const n = intro.Count();
    HReq* first = AIOpenReq(272, 87 + 20 * n, 0, 0, kWizardFlags, GetLocalString(44850), AIMessage0);
    if (!first)
        return;
    AIPutUserData(first, this);
    AddTextLines(first, intro);
    int const y0 = 5 + 20 * n;
    AIAddHSeparator(first, 3, 0, y0, 271, "");
    AIAddCheckBox(first, kCheckProjects, 9, y0 + 8, "", sgFromProjects ? 1 : 0);
    AIAddFlatButton(first, kProjectsText, 31, y0 + 8, 232, 0, Text(44852));
    AIAddCheckBox(first, kCheckLayers, 9, y0 + 28, "", sgFromProjects ? 0 : 1);
    AIAddFlatButton(first, kLayersText, 31, y0 + 28, 232, 0, Text(44853));
    AIAddHSeparator(first, 4, 0, y0 + 48, 271, "");
    AIAddActionButton(first, kOK, 9, y0 + 56, 124, 0, Text(44854));
    AIAddActionButton(first, kCancel, 139, y0 + 56, 124, 0, Text(1006));
    // Cleared before the run so that only OK sets it; a true left by an earlier run would
    // otherwise open the second requester after a close that was not OK.
    sgContinue = false;
    // Headless the modal run may end with the requester still open: cancelled.
    if (AILockReq(first))
        AICloseReq(first);
    if (!sgContinue)
        return;

    bool const projects = sgFromProjects;
    cArray<cSource> const sources = Sources(projects);
    cArray<cWString> const lines = Lines(projects ? 44870 : 44880);
    int const m = lines.Count(), r = sources.Count();
    // With 2 text lines and 3 sources the height is 142: the rows start at 53, the last separator
    // is at 113 and the buttons at 121.
    HReq* second = AIOpenReq(272, 42 + 20 * (m + r), 0, 0, kWizardFlags, GetLocalString(44860), AIMessage1);
    if (!second)
        return;
    AIPutUserData(second, this);
    AddTextLines(second, lines);
    AIAddHSeparator(second, 3, 0, 5 + 20 * m, 271, "");
    int y = 13 + 20 * m;
    for (int k = 0; k < r; ++k, y += 20) {
        int const b = kFirstRow + kRowStep * k;
        AIAddCheckBox(second, b, 9, y, "", sources[k].current ? 0 : 1);
        AIAddStatButton(second, b + 1, 31, y, 19, 0, "");
        // Once AIChangeButtonImage succeeds the image is left to the button and painted through
        // it; if that fails, or no pixels were allocated, it is deleted here and the row goes
        // without a swatch image.
        auto* swatch = new RGBABlock(kSwatchW, kSwatchH, false);
        if (swatch->pixels && AIChangeButtonImage(second, b + 1, swatch, 0))
            FillSwatch(second, b + 1, kPalette[k % 6]);
        else
            delete swatch;
        AIAddFlatButton(second, b + 2, 53, y, 120, 0, "");
        AISetButtonName(second, b + 2, 0, sources[k].name);
        AIAddTextButton(second, b + 3, 195, y, 50, "Z:");
        char depth[16];
        std::snprintf(depth, sizeof depth, "%d", -100 * k);
        AISetTextButton(second, b + 3, cWString(depth, cWString::eDefault));
        AIAddMiniSlider(second, b + 4, 248, y, "");
    }
    AIAddHSeparator(second, 4, 0, y, 271, "");
    AIAddActionButton(second, kOK, 9, y + 8, 124, 0, Text(1005));
    AIAddActionButton(second, kCancel, 139, y + 8, 124, 0, Text(1006));
    // On OK, WizardMessage1 builds the planes before it closes the requester, so nothing is left
    // to do after the run but close one that is still open.
    if (AILockReq(second))
        AICloseReq(second);
}

// Enter and Escape are turned into the ids of OK and Cancel. A message that is neither a key nor a
// gadget release leaves id at 0 and ends in the default case.
int cFSFMultiPlaneCamera::WizardMessage0(HReq* requester, int message, void* data)
{
    int id = 0;
    if (message == kAIMsgGadgetUp && data)
        id = static_cast<AIGadgetMsg const*>(data)->id;
    else if (message == kAIMsgKey)
        id = KeyIs(data, 13) ? kOK : KeyIs(data, 27) ? kCancel : 0;
    switch (id) {
    case kOK:
    case kCancel:
        sgContinue = id == kOK;
        AICloseReq(requester);
        break;
    case kCheckProjects:
        // The two boxes act as one choice: ticking one unticks the other, and a click on the one
        // already chosen changes nothing, so neither click leaves both off.
        if (!sgFromProjects) {
            sgFromProjects = true;
            AIChangeCheckBox(requester, kCheckProjects, 1);
            AIChangeCheckBox(requester, kCheckLayers, 0);
        }
        break;
    case kCheckLayers:
        if (sgFromProjects) {
            sgFromProjects = false;
            AIChangeCheckBox(requester, kCheckProjects, 0);
            AIChangeCheckBox(requester, kCheckLayers, 1);
        }
        break;
    default:
        break;
    }
    return 1;
}

int cFSFMultiPlaneCamera::WizardMessage1(HReq* requester, int message, void* data)
{
    int id = 0;
    if ((message == kAIMsgGadgetUp || message == kAIMsgMiniSlider) && data)
        id = static_cast<AIGadgetMsg const*>(data)->id;
    else if (message == kAIMsgValidateText && data)
        id = static_cast<AITextMsg const*>(data)->id;
    else if (message == kAIMsgKey)
        id = KeyIs(data, 13) ? kOK : KeyIs(data, 27) ? kCancel : 0;
    else
        return 1;
    if (message != kAIMsgValidateText && (id == kOK || id == kCancel)) {
        // The OK methods read the boxes, depths and swatches from the requester, so they must run
        // before AICloseReq.
        if (id == kOK) {
            if (sgFromProjects)
                DoWizardOKProjects(requester);
            else
                DoWizardOKLayers(requester);
        }
        AICloseReq(requester);
        return 1;
    }
    // Must come before the row arithmetic, which holds only from 130 up: id 3 would give a
    // remainder of -27 and a false row.
    if (id < kFirstRow)
        return 1;
    // b is the row's first id. For id 333, 203 % 100 is 3, so b is 330, which is row 2, and the
    // offset 3 is its depth field.
    int const b = id - (id - kFirstRow) % kRowStep;
    switch (id - b) {
    case 0:
        if (message == kAIMsgGadgetUp)
            AIChangeCheckBox(requester, b, AIGetCheckBox(requester, b) ? 0 : 1);
        break;
    case 1:
        if (message == kAIMsgGadgetUp) {
            Pixel const before = SwatchColour(requester, b + 1);
            cPickRecord record{requester, b + 1, before};
            // FPickColor has been repainting the swatch during the pick, so when AIPickColor
            // returns false the earlier colour is painted back.
            if (!AIPickColor(FPickColor, &record))
                FillSwatch(requester, b + 1, before);
        }
        break;
    case 3:
        if (message == kAIMsgValidateText)
            AITextFilterReel(static_cast<AITextMsg*>(data)->text);
        break;
    case 4:
        // A text message carries an AITextMsg, not the AIGadgetMsg whose step is read here. A
        // field of -100 with a step of 5 becomes -95; the sum is rounded to a whole number, and a
        // non-finite one becomes 0.
        if (message != kAIMsgValidateText) {
            double const sum = AIGetTextButton(requester, b + 3).ToDouble() + static_cast<AIGadgetMsg*>(data)->step;
            char text[64];
            std::snprintf(text, sizeof text, "%0.0f", std::isfinite(sum) ? sum : 0.0);
            AISetTextButton(requester, b + 3, cWString(text, cWString::eDefault));
        }
        break;
    default:
        break;
    }
    return 1;
}

namespace {

// One plane per ticked row, named after its source, at the row's depth and
// in its colour; the panel then shows the planes.
void BuildPlanes(cFSFMultiPlaneCamera* filter, HReq* requester, bool projects)
{
    // The list is built afresh; its entries must still match the rows by index, as the row ids are
    // derived from k.
    cArray<cSource> const sources = Sources(projects);
    for (int k = 0; k < sources.Count(); ++k) {
        int const b = kFirstRow + kRowStep * k;
        if (!AIGetCheckBox(requester, b))
            continue;
        double z = AIGetTextButton(requester, b + 3).ToDouble();
        if (!std::isfinite(z))
            z = 0.0;
        // Growth of the count shows whether NewParameter added a plane. Without this test the last
        // existing plane would be taken for the new one and overwritten.
        int const before = filter->planes->ParameterCount();
        filter->planes->NewParameter(0);
        if (filter->planes->ParameterCount() <= before)
            continue;
        auto* plane = dynamic_cast<cParameterGroup*>(filter->planes->Parameter(filter->planes->ParameterCount() - 1));
        if (!plane || plane->ParameterCount() < cFSFMultiPlaneCamera::kPlaneChildren)
            continue;
        plane->Name(sources[k].name);
        if (auto* image = dynamic_cast<cParameterImageSource*>(plane->Parameter(cFSFMultiPlaneCamera::kPlaneImage))) {
            // The ticked project is taken as it is: saved or not, the plane shows it.
            cImageSource source;
            if (projects)
                source.UseProject(k);
            else
                source.Type(cImageSource::kLayerAt + k);
            source.PostBehavior(2);
            image->Value(source);
        }
        if (auto* position = dynamic_cast<cParameterPoint3*>(plane->Parameter(cFSFMultiPlaneCamera::kPlanePosition))) {
            cPathPoint3D at = position->Value();
            at.x = 0.0;
            at.y = 0.0;
            at.z = z;
            position->Value(at);
        }
        if (auto* colour = dynamic_cast<cParameterColor*>(plane->Parameter(cFSFMultiPlaneCamera::kPlaneColour)))
            colour->Value(SwatchColour(requester, b + 1));
    }
    // Done even when no row was ticked. The value is set first and the callback then lets the
    // panel follow it.
    filter->tabs->Value(cFSFMultiPlaneCamera::kPlanesTab);
    filter->tabs->CallUpdateGUICB(cParameter::eValueChanged);
}

} // namespace

void cFSFMultiPlaneCamera::DoWizardOKProjects(HReq* requester)
{
    BuildPlanes(this, requester, true);
}

void cFSFMultiPlaneCamera::DoWizardOKLayers(HReq* requester)
{
    BuildPlanes(this, requester, false);
}

} // namespace nFilterStack
