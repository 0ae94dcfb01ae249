/*
 * Carries the window handling, frame preview, slider arithmetic and settings that footage panels
 * have in common. A derived panel opens its window with OpenWindow, calls Attach so that
 * FootageFonc can route messages to its DoMsg, and is run by RunModal. ReadPreview fills the kept
 * block and hands back the button's block; the caller draws into that and passes it to
 * ShowPreview. The free functions below convert between stored values, shown text and popup
 * choices, and take the current project's first frame and time code mode into account.
 */
#include "projectfile/footagepanel.h"

#include "core/localstring.h"
#include "layerpanel/fieldpreview.h"
#include "platform/platformhooks.h"
#include "layerpanel/formatlines.h"
#include "layerpanel/pagesizes.h"
#include "layerpanel/timecode.h"
#include "project/checkerboard.h"
#include "project/moviesequence.h"
#include "project/multiproject.h"
#include "raster/blocklimits.h"
#include "raster/field.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aiguicolor.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/aiopenreq.h"
#include "requester/hreq.h"
#include "requester/poptool.h"
#include "requester/popup.h"
#include "requester/reqlist.h"
#include "requester/reqpos.h"
#include "requester/reqrefresh.h"
#include "requester/reqstoredplace.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

int FootageFonc(HReq* req, int message, void* data)
{
    // A message that finds no panel attached is answered with 1.
    auto* self = static_cast<cFootagePanel*>(AIGetUserData(req));
    return self ? self->DoMsg(req, message, data) : 1;
}

// The two tables run in parallel: FootagePickRate uses one index for both, and its loop and range
// check count on nine entries.
double const kFootageRates[] = {10, 12.5, 15, 24, 25, 29.97, 30, 50, 60};
char const* const kFootageRateTexts[] = {"10", "12.5", "15", "24", "25", "29.97", "30", "50", "60"};

} // namespace

cFootagePanel::~cFootagePanel()
{
    rgbablock_free(mPreview);
    rgbablock_free(mFieldWork);
}

void cFootagePanel::RunModal()
{
    OpenPanel();
    // OpenPanel may leave mReq null when no window opens; then there is nothing to wait for.
    // ClosePanel afterwards covers a wait that ended with the window still open.
    if (mReq)
        AILockReq(mReq);
    ClosePanel();
}

bool cFootagePanel::PanelOpen()
{
    // The pointer alone proves nothing once a window has closed, so it is checked together with
    // the id noted at opening. A stale pointer is dropped here, which is why other methods ask
    // PanelOpen before using mReq.
    if (mReq && !IsValidReq(mReq, mReqId))
        mReq = nullptr;
    return mReq != nullptr;
}

void cFootagePanel::ClosePanel()
{
    if (PanelOpen())
        AICloseReq(mReq);
    mReq = nullptr;
}

bool cFootagePanel::OpenWindow(int w, int h, int& x, int& y, char const* title)
{
    AIFitStoredPos(&x, &y, w, h, 0);
    mReq = AIOpenReq(w, h, x, y, 0, title, FootageFonc);
    if (!mReq)
        return false;
    mReqId = mReq->id;
    return true;
}

void cFootagePanel::Attach()
{
    AIPutUserData(mReq, this);
}

int cFootagePanel::Closed(HReq* req, int& x, int& y)
{
    // The place is read while the window still exists. Clearing mReq then keeps ClosePanel from
    // closing the same window again.
    AIGetReqPos(req, &x, &y);
    mReq = nullptr;
    return 1;
}

int cFootagePanel::Key(void const* data)
{
    auto const* k = static_cast<AIKeyMsg const*>(data);
    if (!k)
        return 0;
    // Several keys can arrive in one message; the first Return or Escape among them decides and
    // the others are passed over.
    for (int i = 0; i < k->keys.Length(); ++i) {
        if (k->keys[i] == 13)
            return 1;
        if (k->keys[i] == 27)
            return -1;
    }
    return 0;
}

void cFootagePanel::ShowSlider(int id, MovieSequence const* source, int frame, int field)
{
    // With fields the slider has two steps per frame: frame 7, field 1 stands at 7 * 2 + 1 = 15.
    // SliderFrame undoes this, so both must change together.
    if (source->mFieldOrder != 0)
        AIChangeSlider(mReq, id, source->mFrameCount * 2, 1, frame * 2 + field, 0, 0, 0);
    else
        AIChangeSlider(mReq, id, source->mFrameCount, 1, frame, 0, 0, 0);
}

bool cFootagePanel::SliderFrame(void const* data, int id, MovieSequence const* source, int& frame, int& field)
{
    auto const* msg = static_cast<AISliderMsg const*>(data);
    if (!msg || msg->id != id || !source)
        return false;
    // At least 1, so that the clamp's upper bound n - 1 never falls below 0; an empty source gives
    // frame 0.
    int const n = std::max(source->mFrameCount, 1);
    if (source->mFieldOrder != 0) {
        frame = std::clamp(msg->posX / 2, 0, n - 1);
        field = msg->posX % 2;
    } else {
        // Without fields the caller's field is left untouched.
        frame = std::clamp(msg->posX, 0, n - 1);
    }
    return true;
}

void cFootagePanel::Toggle(int id, bool& flag)
{
    flag = !flag;
    AIChangeCheckBox(mReq, id, flag);
}

RGBABlock* cFootagePanel::ReadPreview(MovieSequence* source, int frame, int field, int button, bool outside,
                                      bool (*stop)())
{
    // The block is kept between frames and replaced when the source has another size, since the
    // frame is read into it at the source's dimensions.
    if (mPreview && (mPreview->width != source->mWidth || mPreview->height != source->mHeight)) {
        rgbablock_free(mPreview);
        mPreview = nullptr;
    }
    if (!mPreview)
        mPreview = outside ? AllocOutsideBlock(source->mWidth, source->mHeight)
                           : AllocBlock(std::max(source->mWidth, 1), std::max(source->mHeight, 1));
    RGBABlock* block = AIGetButtonImage(mReq, button, 0);
    if (!mPreview || !block)
        return nullptr;
    // A frame that cannot be read shows as empty rather than as the frame left from the previous
    // call.
    if (!ReadMovieFrame(source, frame, mPreview))
        mPreview->Clear();
    // Asked after the read, so mPreview may already hold the new frame while the button keeps its
    // old picture.
    if (stop && stop())
        return nullptr;
    int const order = source->mFieldOrder;
    if (order == 1 || order == 2) {
        // Field 0 takes the source's own order and field 1 the opposite one: order 1 gives
        // positions 1 then 2, order 2 gives 2 then 1.
        int const position = field == 0 ? order : 3 - order;
        // Without room for the field's frame nothing is shown, never the whole frame.
        if (!SpreadField(mPreview, mFieldWork, nField::eFieldPosition(position))) {
            block->Clear();
            AIRefreshButton(mReq, button);
            return nullptr;
        }
    }
    return block;
}

void cFootagePanel::ShowPreview(RGBABlock* block, int x, int y, int w, int h, int button)
{
    // Source and destination are the same pixels, so the picture must already be in the button's
    // block. Each row skips width - w pixels: a block 200 wide with w = 160 skips 40. Nothing is
    // clipped here; the caller keeps the rectangle inside the block.
    Pixel* at = block->pixels + std::size_t(y) * block->width + x;
    Alpha2DamierColor44(at, at, w, h, block->width - w, block->width - w, 0, 0, nPixel::Make(255, 192, 192, 192),
                        nPixel::Make(255, 64, 64, 64));
    AIRefreshButton(mReq, button);
}

void cFootagePanel::ShowStat(int x, int label, cWString const* name, int right, int linesLabel, int fieldTexts,
                             cFormatFacts const* facts)
{
    if (!PanelOpen())
        return;
    RGBABlock* block = AIGetButtonImage(mReq, 1, 0);
    if (!block)
        return;
    block->Clear();
    Pixel const colour = AIGUIColor()->mGadgetTextOutside;
    DrawFormatLabel(block, x, 8, label, colour);
    if (name)
        DrawFormatValue(block, x, 8, *name, colour);
    DrawFormatLines(block, x, right, linesLabel, fieldTexts, facts, colour);
    AIRefreshButton(mReq, 1);
}

namespace {

cWString LoadText(cWString const& section, wchar_t const* key, cWString const& def)
{
    cWString text = nPlatformHooks::LoadPrefText(section, cWString(key), def);
    // Stored text is cut to 255 characters before it is interpreted.
    if (text.Length() > 255)
        text = cWString(text.Chars(), 255);
    return text;
}

} // namespace

int FootageLoadInt(cWString const& section, wchar_t const* key, int value)
{
    char def[32];
    std::snprintf(def, sizeof def, "%d", value);
    // The default goes in as text and is parsed back like a stored value, so a missing key yields
    // value itself.
    return LoadText(section, key, cWString(def, cWString::eDefault)).ToInt();
}

bool FootageLoadFlag(cWString const& section, wchar_t const* key, bool value)
{
    cWString const text = LoadText(section, key, cWString(value ? L"1" : L"0"));
    // The first character alone decides: "1" is on, while "0", "true" and empty text are off.
    return text.Length() > 0 && text[0] == L'1';
}

void FootageSaveInt(cWString const& section, wchar_t const* key, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    nPlatformHooks::SavePrefString(section, cWString(key), cWString(text, cWString::eDefault));
}

void FootageSaveFlag(cWString const& section, wchar_t const* key, bool value)
{
    nPlatformHooks::SavePrefString(section, cWString(key), cWString(value ? L"1" : L"0"));
}

cWString FootageFrameText(int frame, int firstNumber, double rate)
{
    cMultiProject* project = cMultiProject::Current();
    // Summed in long long and then clamped, so extreme numbers stop at the int limits instead of
    // overflowing. Frame 4 with first number 1 and a project starting at 10 shows 15.
    long long const shown = (long long)frame + firstNumber + (project ? project->FirstFrame() : 0);
    int const value = int(std::clamp<long long>(shown, INT_MIN, INT_MAX));
    char text[kTimeCodeSize] = "";
    if (project && project->mTimeCodeMode == 1)
        MakeTimeCode(text, sizeof text, value, rate);
    else
        std::snprintf(text, sizeof text, "%d", value);
    return cWString(text, cWString::eDefault);
}

long long FootageTypedFrame(cWString const& text, int firstNumber, double rate)
{
    cMultiProject* project = cMultiProject::Current();
    bool const tc = project && project->mTimeCodeMode == 1;
    // The reverse of FootageFrameText: 15 typed there gives 15 - 1 - 10 = 4. The result can be
    // negative or past the end, so the caller must clamp it. A rate of 0 is passed when the
    // project does not show time codes.
    return (long long)ParseTimeCode(text, tc ? rate : 0.0) - firstNumber - (project ? project->FirstFrame() : 0);
}

bool FootagePresetMatches(cPageSize const& p, int w, int h, double rate, double aspect, int fieldOrder)
{
    // A preset stores the reciprocal of the aspect used here: aspect 1 / 0.9 matches ratio 0.9.
    // The tolerance absorbs the rounding of that division, whereas the rate must be equal exactly.
    return p.width == w && p.height == h && p.frameRate == rate && std::fabs(p.ratio - 1.0 / aspect) < 0.0001 &&
           p.fieldOrder == fieldOrder;
}

cWString FootagePresetName(int w, int h, double rate, double aspect, int fieldOrder, cWString const& fallback)
{
    for (cPageSize const& p : GetConfigPageSize())
        if (FootagePresetMatches(p, w, h, rate, aspect, fieldOrder)) {
            // Works on a copy, so the configured preset keeps its slashes. The first match in list
            // order wins.
            cWString label = p.name;
            label.GSub(L"/", 1, L" ", 1);
            return label;
        }
    return fallback;
}

bool FootagePickRate(double& rate)
{
    PopTool pop;
    for (int i = 0; i < 9; ++i)
        pop.AddLine(kFootageRateTexts[i], i, 0, nullptr);
    int const chosen = AIOpenPopup(pop.GetList(), 0);
    if (chosen < 0 || chosen > 8)
        return false;
    rate = kFootageRates[chosen];
    return true;
}

bool FootagePickAspect(int firstText, double& aspect)
{
    PopTool pop;
    for (int i = 0; i < 3; ++i)
        pop.AddLine(GetLocalString(firstText + i), i, 0, nullptr);
    int const chosen = AIOpenPopup(pop.GetList(), 0);
    // In the order of the three text lines; the values are reciprocals, as FootagePresetMatches
    // expects.
    static double const kFactors[] = {1.0, 1.0 / 0.9, 1.0 / 1.067};
    if (chosen < 0 || chosen > 2)
        return false;
    aspect = kFactors[chosen];
    return true;
}

bool FootagePickField(int firstText, int& order)
{
    PopTool pop;
    // The lines are shown in the order 0, 2, 1, but each carries its field order as its value, so
    // the choice needs no mapping back.
    for (int line : {0, 2, 1})
        pop.AddLine(GetLocalString(firstText + line), line, order == line ? kPopChecked : 0, nullptr);
    int const chosen = AIOpenPopup(pop.GetList(), 0);
    // Picking the order already set counts as no choice, so true means that order has changed.
    if (chosen < 0 || chosen > 2 || chosen == order)
        return false;
    order = chosen;
    return true;
}
