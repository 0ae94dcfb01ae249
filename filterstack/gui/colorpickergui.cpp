/*
 * Runs a colour pick from button press to changed channel ranges. StartPick creates a context
 * bound to one of five callbacks and installs it in the panel. MetaMoveEvent reads the pixel under
 * the pointer from the filter's grabbed input and calls that callback, which converts the pixel
 * and writes the channels. mContext both owns the context and marks a pick as running: callbacks
 * return at once when it is null, so EndPick clears it before anything that could call back.
 */
#include "filterstack/gui/colorpickergui.h"

#include "filterstack/filter.h"
#include "filterstack/gui/colorrangegui.h"
#include "filterstack/gui/groupgui.h"
#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/gui/widgettools.h"
#include "raster/colourspace.h"
#include "raster/hsl.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/busypointer.h"

#include <algorithm>
#include <cmath>

namespace nFilterStack {

namespace {

constexpr Pixel kPickerBlack = nPixel::Make(255, 0, 0, 0);
constexpr int kPickerCursor = 4;

} // namespace

// ---- the lent context

cColorPickerMetaContext::cColorPickerMetaContext(cFilter* filter, cParameterColorRangePickerDefaultGUI* widget,
                                                 int id, tCallback const& callback)
    : cMetaContext(filter), mWidget(widget), mId(id), mCallback(callback)
{
}

// Tells press, drag and release apart by comparing bit 0 of Buttons with mDown, the state kept
// from the previous event; a move with the button up reports nothing.
void cColorPickerMetaContext::MetaMoveEvent(cPointDevice const* device)
{
    if (!device)
        return;
    bool const down = (device->Buttons & 1u) != 0;
    Pixel pixel = 0;
    bool read = false;
    if (cFilter* filter = Filter())
        if (RGBABlock const* image = filter->BufferBeforeRender(); image && image->pixels) {
            // Fractions are dropped, then row times width plus column gives the pixel: (12.7, 3.2)
            // in an image 100 wide reads index 312.
            double const x = std::trunc(device->X), y = std::trunc(device->Y);
            if (x >= 0 && y >= 0 && x < image->width && y < image->height) {
                pixel = image->pixels[std::size_t(y) * std::size_t(image->width) + std::size_t(x)];
                read = true;
            }
        }
    // The button state advances even when no pixel was read, so a press outside the image followed
    // by a move into it reports mode 1 first.
    int mode;
    if (!mDown && down) {
        mDown = 1;
        mode = 0;
    } else if (mDown && !down) {
        mDown = 0;
        mode = 2;
    } else if (mDown && down) {
        mode = 1;
    } else {
        return;
    }
    if (!read || !mCallback.IsSet())
        return;
    // Copied to locals because the call may delete this object, and with it the members the call
    // is made from.
    tCallback const callback = mCallback;
    int const id = mId;
    callback(pixel, id, mode); // may delete this context
}

void cColorPickerMetaContext::End()
{
    if (!mCallback.IsSet())
        return;
    tCallback const callback = mCallback;
    int const id = mId;
    callback(Pixel(0), id, 3); // may delete this context
}

// ---- the widget

cParameterColorRangePickerDefaultGUI::cParameterColorRangePickerDefaultGUI(cGroupGUI* group,
                                                                           cParameterColorRangePicker* picker)
    : cParameterGUI(group, picker), mPicker(picker), mLast(kPickerBlack)
{
    std::fill(mIds, mIds + kSlots, -1);
}

cParameterColorRangePickerDefaultGUI::~cParameterColorRangePickerDefaultGUI()
{
    // Without this the panel could keep a context whose callback points to a destroyed widget; -1
    // makes EndPick leave the button alone.
    if (mContext)
        EndPick(-1);
}

void cParameterColorRangePickerDefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    int const Y = ctx.Y();
    int const tab1 = ctx.Tab(1), tab3 = ctx.Tab(3), tab4 = ctx.Tab(4);
    cWString const& help = mParameter->HelpString();
    auto add = [&](int slot, bool toggle, int x, int y, int w, int text) {
        mIds[slot] = TakeId(ctx);
        cWString const label = text ? Local(text) : cWString();
        if (toggle)
            AIAddStatButton(req, mIds[slot], x, y, w, 0, label);
        else
            AIAddFlatButton(req, mIds[slot], x, y, w, 0, label);
        AISetButtonInfo(req, mIds[slot], help);
    };
    add(kPickLabel, false, tab1, Y + 12, 30, 25807);
    add(kSwatch, true, tab1 + 40, Y + 12, 20, 0);
    if (RGBABlock* swatch = AllocBlock(19, 15)) {
        swatch->Fill(mLast);
        AIChangeButtonImage(req, mIds[kSwatch], swatch, 0);
    }
    AIRefreshButton(req, mIds[kSwatch]);
    add(kAddTolerance, true, tab3, Y + 2, 30, 25810);
    add(kToleranceLabel, false, tab3 + 32, Y + 2, 118, 25815);
    add(kRemoveTolerance, true, tab4 + 44, Y + 2, 30, 25811);
    add(kAddSoftness, true, tab3, Y + 22, 30, 25810);
    add(kSoftnessLabel, false, tab3 + 32, Y + 22, 118, 25816);
    add(kRemoveSoftness, true, tab4 + 44, Y + 22, 30, 25811);
    mIds[kSeparator] = TakeId(ctx);
    AIAddVSeparator(req, mIds[kSeparator], ctx.Tab(5), Y, 40);
    ctx.AddToY(40);
}

void cParameterColorRangePickerDefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    if (mContext)
        EndPick(-1);
    HideSlots(ctx,
              {&mIds[kSwatch], &mIds[kPickLabel], &mIds[kAddTolerance], &mIds[kRemoveTolerance],
               &mIds[kAddSoftness], &mIds[kRemoveSoftness], &mIds[kSeparator], &mIds[kToleranceLabel],
               &mIds[kSoftnessLabel]},
              40);
}

void cParameterColorRangePickerDefaultGUI::ParameterChanged(cParameter::eUpdateGUIReason)
{
    mLast = kPickerBlack;
    FillSwatch();
}

void cParameterColorRangePickerDefaultGUI::FillSwatch()
{
    if (!mReq || mIds[kSwatch] == -1)
        return;
    if (RGBABlock* swatch = AIGetButtonImage(mReq, mIds[kSwatch], 0))
        swatch->Fill(mLast);
    AIRefreshButton(mReq, mIds[kSwatch]);
}

int cParameterColorRangePickerDefaultGUI::AIMsg(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgGadgetUp)
        for (int slot : {kSwatch, kAddTolerance, kRemoveTolerance, kAddSoftness, kRemoveSoftness})
            if (IsGadget(mIds[slot], data)) {
                StartPick(slot);
                return 1;
            }
    return cParameterGUI::AIMsg(req, msg, data);
}

// Only one pick runs per widget, so an earlier one is removed before the new context is made.
void cParameterColorRangePickerDefaultGUI::StartPick(int slot)
{
    cStackGUI* panel = GetCurrentStackGUI();
    if (mContext) {
        // Uninstalling may call End on the old context. If the swatch started it, ColorPicked runs
        // EndPick, which deletes it and clears mContext; if a toggle did, RangePicked leaves it
        // held. The second test of mContext tells the two apart and prevents a double delete.
        cColorPickerMetaContext* old = mContext;
        if (panel)
            panel->UninstallAltMeta(old); // its stop may end the pick and delete it
        if (mContext) {
            delete mContext;
            mContext = nullptr;
        }
    }
    int const id = mIds[slot];
    if (slot != kSwatch && mReq)
        AIChangeStatButton(mReq, id, 1);
    cBusyPointer busy;
    using tSelf = cParameterColorRangePickerDefaultGUI;
    void (tSelf::*member)(Pixel, int, int) = &tSelf::ColorPicked;
    switch (slot) {
    case kAddTolerance: member = &tSelf::ColorRangePickedAddTolerance; break;
    case kRemoveTolerance: member = &tSelf::ColorRangePickedRemoveTolerance; break;
    case kAddSoftness: member = &tSelf::ColorRangePickedAddSoftness; break;
    case kRemoveSoftness: member = &tSelf::ColorRangePickedRemoveSoftness; break;
    default: break;
    }
    cFilter* filter = mPicker->Filter();
    auto* context = new cColorPickerMetaContext(filter, this, id, cColorPickerMetaContext::tCallback(this, member));
    context->Cursor(kPickerCursor);
    if (panel)
        panel->Preview(true);
    // Set before the context is installed, since the callbacks ignore every call while mContext is
    // null.
    mContext = context;
    if (panel)
        panel->InstallAltMeta(context);
    // Asks the filter to keep the input that MetaMoveEvent reads through BufferBeforeRender; it
    // comes before the redraw so that the redraw already runs with the grab on.
    if (filter)
        filter->GrabRenderBuffer(cFilter::eGrabBefore);
    if (mGroup)
        mGroup->RedrawPreview();
}

// Needs a pick in progress; the callers test mContext first. Uninstalling may reach MetaStop and
// so the callback with mode 3, which then returns at once and leaves the single delete to this
// method.
void cParameterColorRangePickerDefaultGUI::EndPick(int id)
{
    cColorPickerMetaContext* context = mContext;
    mContext = nullptr;
    if (cFilter* filter = mPicker->Filter())
        filter->GrabRenderBuffer(cFilter::eGrabNone);
    if (cStackGUI* panel = GetCurrentStackGUI())
        panel->UninstallAltMeta(context);
    delete context;
    if (mReq && id != -1)
        AIChangeStatButton(mReq, id, 0);
}

bool cParameterColorRangePickerDefaultGUI::Prepare(Pixel& pixel)
{
    unsigned const a = nPixel::Alpha(pixel);
    if (a <= 15)
        return false;
    if (a < 255) {
        // At alpha 128 a red of 100 becomes 25500 / 128 = 199, while 200 would give 398 and is
        // held to 255.
        auto straight = [a](unsigned c) { return std::min(255u, c * 255u / a); };
        pixel = nPixel::Make(255, straight(nPixel::Red(pixel)), straight(nPixel::Green(pixel)),
                             straight(nPixel::Blue(pixel)));
    }
    return true;
}

// An unknown colour space leaves the three outputs as they were, so the caller presets them;
// ForChannels uses zeros.
void cParameterColorRangePickerDefaultGUI::ColorPickerComputeChannels(Pixel pixel, double& c0, double& c1,
                                                                      double& c2)
{
    double const r = nPixel::Red(pixel) / 255.0, g = nPixel::Green(pixel) / 255.0, b = nPixel::Blue(pixel) / 255.0;
    switch (mPicker->ColorSpace()) {
    case cParameterColorRangePicker::eRGB:
        c0 = r;
        c1 = g;
        c2 = b;
        break;
    case cParameterColorRangePicker::eYUV: {
        unsigned char yuv[4] = {};
        RGBAToYUV444(&pixel, yuv, 1);
        // Not in byte order: channel 0 takes byte 1, channel 1 takes byte 0 and channel 2 takes
        // byte 2.
        c0 = yuv[1] / 255.0;
        c1 = yuv[0] / 255.0;
        c2 = yuv[2] / 255.0;
        break;
    }
    case cParameterColorRangePicker::eHSL:
        RGB_to_HSL(r, g, b, &c0, &c1, &c2);
        break;
    default:
        break;
    }
}

template <class F>
bool cParameterColorRangePickerDefaultGUI::ForChannels(Pixel& pixel, F fn)
{
    // Changes the caller's pixel to its straight colour, which ColorPicked then keeps for the
    // swatch.
    if (!Prepare(pixel))
        return false;
    double c[3] = {0.0, 0.0, 0.0};
    ColorPickerComputeChannels(pixel, c[0], c[1], c[2]);
    for (int k = 0; k < 3; ++k)
        if (cParameterColorChannelRange* channel = mPicker->Channel(k))
            fn(channel, c[k]);
    return true;
}

template <class F>
void cParameterColorRangePickerDefaultGUI::RangePicked(Pixel pixel, int id, int mode, F fn)
{
    if (!mContext)
        return;
    if (mode == 3) {
        // The context stays held: the next pick, Hide or the destructor discards it.
        if (cFilter* filter = mPicker->Filter())
            filter->GrabRenderBuffer(cFilter::eGrabNone);
        if (mReq)
            AIChangeStatButton(mReq, id, 0);
        return;
    }
    // Ends the pick first but still applies the release pixel: pixel and id are copies, so
    // deleting the context does not affect them.
    if (mode == 2)
        EndPick(id);
    ForChannels(pixel, [&fn](cParameterColorChannelRange* channel, double c) {
        cColorChannelRange r = *channel->ValuePtr();
        if (fn(r, c))
            channel->Value(r);
    });
}

void cParameterColorRangePickerDefaultGUI::ColorPicked(Pixel pixel, int id, int mode)
{
    static int sLock = 0;
    if (sLock || !mContext)
        return;
    if (mode == 3) {
        sLock = 1;
        EndPick(id);
        sLock = 0;
        return;
    }
    if (mode == 2)
        EndPick(id);
    bool const picked = ForChannels(pixel, [](cParameterColorChannelRange* channel, double c) {
        // A channel value of 0.5 gives 0.48, 0.5, 0.5 and 0.52: a tolerance of zero width with a
        // narrow softness on both sides.
        cColorChannelRange r = channel->Value();
        r.softnessIn = c - 0.02;
        r.toleranceIn = c;
        r.toleranceOut = c;
        r.softnessOut = c + 0.02;
        channel->Value(r);
    });
    // Comes after the channel writes, so a ParameterChanged during them cannot leave the swatch
    // black. A pixel too clear to pick keeps the old colour.
    if (picked && mReq) {
        mLast = pixel;
        FillSwatch();
    }
}

namespace {

using tRange = cParameterColorChannelRangeDefaultGUI;

// Bounds (0 softness in .. 3 softness out) of the pair a toggle moves.
constexpr int kToleranceIn = 1, kToleranceOut = 2, kSoftnessIn = 0, kSoftnessOut = 3;

// Takes c in between the pair of bounds; always written.
bool Widen(cColorChannelRange& r, double c, int in, int out)
{
    // With bounds 0.4 and 0.6, 0.7 moves the outer one to 0.7, 0.3 moves the inner one to 0.3, and
    // 0.5 moves neither.
    if (c > tRange::Bound(r, out))
        tRange::SetBound(r, out, c);
    if (tRange::Bound(r, in) > c)
        tRange::SetBound(r, in, c);
    return true;
}

// Leaves c out: the nearer bound of the pair moves to it (the outer one at
// equal distances); written only when c lay strictly between them.
bool Narrow(cColorChannelRange& r, double c, int in, int out)
{
    double const low = tRange::Bound(r, in), high = tRange::Bound(r, out);
    // The comparison is strict: a value already on a bound counts as left out, so dragging over
    // the same colour again writes nothing more.
    if (!(low < c && c < high))
        return false;
    // Between 0.2 and 0.8, 0.3 lies nearer the low bound, which moves to 0.3. Between 0.25 and
    // 0.75, 0.5 is equally far from both and the outer bound moves to 0.5.
    tRange::SetBound(r, high - c > c - low ? in : out, c);
    return true;
}

} // namespace

void cParameterColorRangePickerDefaultGUI::ColorRangePickedAddTolerance(Pixel pixel, int id, int mode)
{
    RangePicked(pixel, id, mode,
                [](cColorChannelRange& r, double c) { return Widen(r, c, kToleranceIn, kToleranceOut); });
}

void cParameterColorRangePickerDefaultGUI::ColorRangePickedAddSoftness(Pixel pixel, int id, int mode)
{
    RangePicked(pixel, id, mode,
                [](cColorChannelRange& r, double c) { return Widen(r, c, kSoftnessIn, kSoftnessOut); });
}

void cParameterColorRangePickerDefaultGUI::ColorRangePickedRemoveTolerance(Pixel pixel, int id, int mode)
{
    RangePicked(pixel, id, mode,
                [](cColorChannelRange& r, double c) { return Narrow(r, c, kToleranceIn, kToleranceOut); });
}

void cParameterColorRangePickerDefaultGUI::ColorRangePickedRemoveSoftness(Pixel pixel, int id, int mode)
{
    // Judged against the softness pair alone: with softness 0.1 to 0.9 and tolerance 0.4 to 0.6, a
    // pick of 0.3 sets softness in to 0.3.
    RangePicked(pixel, id, mode,
                [](cColorChannelRange& r, double c) { return Narrow(r, c, kSoftnessIn, kSoftnessOut); });
}

} // namespace nFilterStack
