/*
 * Combines the pixels of layers frame by frame, using the shared current image HImage.page as
 * canvas. LayerMerge draws one layer onto another in place, while LayerMergeDisplay composes
 * several into a new layer and then removes them. Both collect multi-frame results in a cPackAnim
 * and give it to a layer once every frame is stored, so a stop halfway costs nothing but the
 * sequence. The panel half keeps its choices in one static cMergePanel and returns a mode word:
 * the draw mode in the low 16 bits, kMergeErase and kMergeStamp above. LayerMerge files its undo
 * steps into the caller's group; LayerMergeDisplay opens and ends its own.
 */
#include "layerpanel/lpmerge.h"

#include "blend/drawmode.h"
#include "blend/imageblend.h"
#include "blend/preserveclip.h"
#include "blend/toolcontext.h"
#include "core/fileconfig.h"
#include "core/localstring.h"
#include "core/parallelprocess.h"
#include "display/blendblock.h"
#include "display/generatedisplay.h"
#include "keyframes/keyframehooks.h"
#include "layerpanel/lpcurrent.h"
#include "layerpanel/lpstate.h"
#include "platform/screen.h"
#include "project/audioundo.h"
#include "project/copyundo.h"
#include "project/editundo.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/layerattr.h"
#include "project/layerchange.h"
#include "project/layerdisplay.h"
#include "project/layeredit.h"
#include "project/mergeselection.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/packanim.h"
#include "project/projecthooks.h"
#include "project/puredraw.h"
#include "project/undolist.h"
#include "project/workgauge.h"
#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/popup.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"
#include "tools/drawmodes.h"
#include "tools/stencil.h"
#include "tools/tooldry.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <strings.h>
#include <vector>

namespace {

// The stamp mask: alpha x opacity x 257 for every pixel, rows in parallel.
class cMaskFromAlpha : public nOS::cParallelProcess {
public:
    cMaskFromAlpha(RGBABlock const* src, MaskBlock* mask, double opacity) : mSrc(src), mMask(mask), mOpacity(opacity) {}
    // The last row is inclusive, hence the -1. Taking the smaller height, like the smaller width
    // in Run, keeps both buffers in range when their sizes differ.
    void Apply() override { RunMulti(0, std::min(mSrc->height, mMask->height) - 1); }
    void Run(int first, int last) override
    {
        int const w = std::min(mSrc->width, mMask->width);
        // 257 stretches 8 bits to 16 exactly: 255 x 257 = 65535. Alpha 128 at opacity 0.5 gives
        // 128 x 128.5 = 16448.
        double const scale = mOpacity * 257.0;
        for (int y = first; y <= last; ++y) {
            // Each buffer advances by its own width, as the two may differ. The row number is
            // widened before the multiplication so that the offset is not computed in int.
            Pixel const* s = mSrc->pixels + static_cast<std::size_t>(y) * mSrc->width;
            std::uint16_t* m = mMask->samples + static_cast<std::size_t>(y) * mMask->width;
            for (int x = 0; x < w; ++x)
                m[x] = static_cast<std::uint16_t>(std::clamp(static_cast<double>(s[x] >> 24) * scale, 0.0, 65535.0));
        }
    }

private:
    RGBABlock const* mSrc;
    MaskBlock* mMask;
    double mOpacity;
};

// Holds the busy state for a scope. The destructor hands back the value PushBusy gave, so the
// early returns in LayerMerge need no cleanup of their own for it.
struct cBusy {
    int previous = nWorkGauge::PushBusy();
    ~cBusy() { nWorkGauge::PopBusy(previous); }
};

using BlockPtr = std::unique_ptr<RGBABlock>;

// For a sequence that no layer has taken over; once a layer holds it, it must not come through
// here.
void FreeSequence(cPackAnim* seq)
{
    delete seq;
}

// Appends the page to a sequence; false when it could not be stored.
bool Append(cPackAnim* seq, RGBABlock const* page)
{
    // The position is worked out anew from the count at each call, so pages must be appended in
    // frame order: image 0 is the first frame of the range.
    return seq->PutNewImage(page, seq->Count() - 1, 0) != 0;
}

// Runs after the blend, when UndoImage already holds the page as it was before. The preserve pass
// comes first and the stencil last, so the stencil has the final word on which pixels changed.
void PreserveAndStencil(ToolContext* ctx)
{
    if (ctx->Preserve)
        ClipBlend16PreserveTrans(ctx, 0, 0, ctx->Width, ctx->Height, ctx->PreserveMode & ~0x30);
    BlendCurrentImageWithStencil();
}

} // namespace

// Draws src over the whole context image. The low 16 bits of mode pick the draw mode, so 0x20003
// means draw mode 3 used as a stamp. A missing context, source or target image makes the call do
// nothing.
void TCBlendImage(ToolContext* ctx, RGBABlock* src, int mode, double opacity)
{
    if (!ctx || !src || !ctx->Image)
        return;
    // Preserve is switched off during the blend because LayerMerge applies it as a separate pass
    // afterwards. The old value must be put back, since that pass and later drawing read it.
    int const saved = ctx->PreserveMode;
    ctx->PreserveMode = 0;
    if (!(mode & kMergeStamp)) {
        ClipBlendImageImage(src, 0, 0, ctx, 0, 0, ctx->Width, ctx->Height, opacity, GetFoncBlendII(mode & 0xffff));
    } else if (MaskBlock* mask = ctx->StrokeMask) {
        // A stamp uses just the alpha of src, turned into a stroke mask; the colours of src are
        // not read. Without a stroke mask nothing is drawn.
        cMaskFromAlpha fill(src, mask, opacity);
        fill.Apply();
        if (BlendMIFunc kernel = GetFoncBlendMI(mode & 0xffff))
            kernel(mask, 0, 0, 0, 0, std::min(ctx->Width, mask->width), std::min(ctx->Height, mask->height), ctx,
                   nullptr);
        // The mask belongs to the tool context and is shared with it, so it is emptied again even
        // if no kernel was found. Otherwise the stamp's shape would remain in it for the next
        // user.
        std::memset(mask->samples, 0, sizeof(std::uint16_t) * static_cast<std::size_t>(mask->width) * mask->height);
    }
    ctx->PreserveMode = saved;
}

// Works in one of two ways: a single image is edited in place, anything else is composed frame by
// frame into a new sequence that replaces dst's content.
int LayerMerge(cLayer* src, int mode, cLayer* dst)
{
    cMultiProject* project = cMultiProject::Current();
    ToolContext* ctx = &HImage.ToolCtx;
    RGBABlock* page = HImage.page;
    if (!project || !src || !dst || !page || !ctx->UndoImage)
        return 0;
    cBusy busy;
    int const c = project->CurrentFrame();
    // The result covers both ranges: 3..8 merged with 6..12 gives 3..12.
    int const lo = std::min(src->Start(), dst->Start()), hi = std::max(src->Stop(), dst->Stop());
    // One image is enough when both layers sit on the same single frame, or when both are stills
    // with the same range. A still on 0..10 over an animation on 0..10 takes the frame-by-frame
    // way.
    bool const single = (src->Start() == src->Stop() && dst->Start() == dst->Stop() && src->Start() == dst->Start()) ||
                        (src->Start() == dst->Start() && src->Stop() == dst->Stop() && src->mType == kLayerStill && dst->mType == kLayerStill);
    BlockPtr work(AllocBlock(project->mWidth, project->mHeight));
    if (!work)
        return 0;
    ToolDry(0);
    // The undo copy must be made before dst changes. It is owned here until MakeUndoChangeLayer
    // receives it, so each failure path after this line deletes it.
    auto* before = new cLayer(*dst);
    double const opacity = src->mDensity / 255.0;
    if (!single) {
        cPackAnim* seq = AnimInitAnimEx("", project->mWidth, project->mHeight);
        if (!seq) {
            delete before;
            return 0;
        }
        nWorkGauge::On(GetLocalString(25515));
        LPChangeCurrentLayer(dst, lo, 0);
        // The counter is wider than int so that ++f cannot overflow when hi is the largest int.
        for (long long f = lo; f <= hi; ++f) {
            int const frame = static_cast<int>(f);
            (void)project->SetCurrentFrame(frame); // within the two layers' ranges
            // The stencil is renewed for each frame, after SetCurrentFrame, because the pass in
            // PreserveAndStencil would otherwise work with that of the frame before.
            if (DUNeedStencilBuffer())
                DUGenerateStencil();
            else
                FreeStencil();
            // The order matters: the page first gets dst's frame, the undo image then records it
            // unblended, and src is drawn on top last.
            PUCopyProjectLayerImage(project, dst, frame, page);
            CopyUndo(page, ctx->UndoImage);
            PUCopyProjectLayerImage(project, src, frame, work.get());
            TCBlendImage(ctx, work.get(), mode, opacity);
            PreserveAndStencil(ctx);
            bool const stored = Append(seq, page);
            bool const stopped = nWorkGauge::Trace(static_cast<int>(f - lo), static_cast<int>(hi - lo + 1)) != 0;
            // A failed store and a stop by the user end alike: dst has not been touched yet, so
            // dropping the sequence and the undo copy is enough.
            if (!stored || stopped) {
                FreeSequence(seq);
                nWorkGauge::Off();
                delete before;
                return 0;
            }
        }
        PUPreLayerChange();
        // On success the sequence belongs to dst and must not be freed; on failure it is still
        // owned here. Its image 0 lands on frame lo.
        bool const taken = dst->ConvertToAnim(seq, lo);
        PUPostLayerChange(1);
        nWorkGauge::Off();
        if (!taken) {
            FreeSequence(seq);
            delete before;
            return 0;
        }
        dst->mThumbnail = 1;
    } else {
        LPChangeCurrentLayer(dst, dst->Start(), 0);
        // Edit brings each layer's one image into a buffer, and Compress below stores the blended
        // page back into dst. Nothing reaches the layer before that call.
        dst->Edit(page, dst->Start());
        src->Edit(work.get(), src->Start());
        CopyUndo(page, ctx->UndoImage);
        TCBlendImage(ctx, work.get(), mode, opacity);
        PreserveAndStencil(ctx);
        dst->Compress(page, dst->Start(), nullptr);
        (void)dst->SetRange(lo, hi); // the two layers' ranges together
    }
    // The undo list takes the copy over from here, so it is not deleted on this path.
    MakeUndoChangeLayer(dst, before);
    LPChangeCurrentLayer(dst, c, 0);
    // src is deleted after dst's change is filed, so undoing the group brings src back before it
    // restores dst.
    if (mode & kMergeErase)
        PUUserDeleteLayer(src, 0);
    PURedrawInterface(true);
    PUGenerateDisplay(1);
    return 1;
}

// Composes the chosen layers into a new layer. Once the undo group and the proxy lock are open
// there is no early return: every outcome has to reach the unlock and the close or cancel at the
// end.
int LayerMergeDisplay(int which)
{
    cMultiProject* project = cMultiProject::Current();
    RGBABlock* page = HImage.page;
    if (!project || !page)
        return 0;
    // Candidates from the bottom up.
    std::vector<cLayer*> candidates;
    for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l)) {
        // Value 0 also takes hidden layers: they count for the range and are removed at the end,
        // though the drawing loop passes over them. The mSelected marks count only while
        // ReturnLSel() is non-zero; the current layer is taken with 2 in any case.
        bool const wanted = which == 1   ? !(l->mFlags & kLayerHidden)
                            : which == 2 ? (l->mSelected && ReturnLSel()) || l == project->mCurrentLayer
                                         : true;
        if (wanted)
            candidates.insert(candidates.begin(), l);
    }
    if (candidates.size() < 2)
        return 0;
    ULOpenStack();
    nProjectHooks::ProxyLockChange(project);
    MakeUndoLockProxy(1);
    cLayer* base = candidates.front();
    int lo = base->Start(), hi = base->Stop();
    // Decides between one image and a sequence. Stills that all share the base's range look the
    // same on each frame, so composing frame lo suffices; an animation or a differing range asks
    // for all frames from lo to hi.
    bool sequence = base->mType == kLayerAnimation && base->Start() != base->Stop();
    for (cLayer* l : candidates) {
        lo = std::min(lo, l->Start());
        hi = std::max(hi, l->Stop());
        if (l != base && (l->mType != kLayerStill || l->Start() != base->Start() || l->Stop() != base->Stop()))
            sequence = true;
    }
    int result = 0;
    cPackAnim* seq = AnimInitAnimEx("Merge Layer", project->mWidth, project->mHeight);
    if (seq) {
        ToolDry(0);
        PUFixCurrentImage();
        nWorkGauge::On(GetLocalString(25515));
        BlockPtr scratch(AllocBlock(project->mWidth, project->mHeight));
        bool failed = !scratch;
        int const last = sequence ? hi : lo;
        for (long long f = lo; f <= last && !failed; ++f) {
            int const frame = static_cast<int>(f);
            // The scratch block is lent to the stencil maker first and reused for layer pixels
            // below. A null result means no stencil, and the layers are then blended straight onto
            // the page.
            ByteBlock* stencil = DUMakeStencilImage(scratch.get(), frame);
            page->Clear();
            for (cLayer* l : candidates) {
                if ((l->mFlags & kLayerHidden) && l != project->mCurrentLayer)
                    continue;
                if (!stencil) {
                    PUBlendProjectLayerImage(project, l, frame, page, l->mDensity / 255.0);
                } else if (PUIsImageDisplayed(project, l, frame, nullptr, nullptr)) {
                    // With a stencil, each layer is copied aside and cut by it before blending, so
                    // the page itself is never masked. HBlendBlock takes the density as 0..255,
                    // whereas the direct path above takes a fraction.
                    PUCopyProjectLayerImage(project, l, frame, scratch.get());
                    MergeBlockWithSelection(scratch.get(), stencil);
                    HBlendBlock(scratch.get(), 0, 0, page, 0, 0, page->width, page->height, l->mDensity);
                }
            }
            if (stencil)
                FreeByteBlock(stencil);
            if (!Append(seq, page)) {
                failed = true;
                break;
            }
            // A stop keeps nothing: the merge is given up as a whole.
            if (nWorkGauge::Trace(static_cast<int>(f - lo), last - lo + 1) != 0)
                failed = true;
        }
        // The loop used the page as its canvas, so its former pixels are put back from the undo
        // image. The arguments run the other way round than in LayerMerge.
        if (HImage.ToolCtx.UndoImage)
            CopyUndo(HImage.ToolCtx.UndoImage, page);
        nWorkGauge::Off();
        if (failed) {
            FreeSequence(seq);
        } else {
            // This inner group is closed below whether or not the layer could be made; the outer
            // one decides whether a step is filed.
            ULOpenStack();
            cLayer* merged = PUNewLayer(project, base);
            if (merged) {
                // The candidates' ranges together.
                (void)merged->SetRange(lo, sequence ? hi : lo);
                if (sequence) {
                    // The layer keeps the sequence, which is why this branch does not free it. The
                    // single-image branch copies image 0 out and frees it.
                    PUMakeAnimLayer(merged, seq, 0);
                    (void)merged->SetRange(lo, hi);
                    merged->mThumbnail = 1;
                    MakeUndoNewLayer(merged);
                    LPChangeCurrentLayerNoAudio(merged, project->CurrentFrame(), 0);
                } else {
                    MakeUndoNewLayer(merged);
                    LPChangeCurrentLayerNoAudio(merged, project->CurrentFrame(), 0);
                    // The new layer must be current before the page is filled: the change is
                    // reported for the whole page, then ToolDry and PUFixCurrentImage commit it to
                    // the current layer.
                    seq->GetImage(page, 0);
                    if (HImage.ToolCtx.ChangeCB)
                        HImage.ToolCtx.ChangeCB(&HImage.ToolCtx, 0, 0, page->width, page->height);
                    ToolDry(0);
                    PUFixCurrentImage();
                    FreeSequence(seq);
                }
                // The merged layers go, walking up from the base.
                for (cLayer* l : candidates) {
                    // The neighbour above is read before removal unlinks the layer. Going from the
                    // bottom up means that undo, running backwards, restores the upper layer
                    // first, so each recorded neighbour is there again when needed.
                    cLayer* above = l->mLinks.mPrevious ? LayerOf(l->mLinks.mPrevious) : nullptr;
                    PURemoveLayer(project, l);
                    MakeUndoDeleteLayer(l, above);
                }
                result = 1;
            } else {
                FreeSequence(seq);
            }
            ULCloseStack("merge display");
            PURedrawInterface(true);
            PUGenerateDisplay(1);
        }
    }
    nProjectHooks::ProxyUnlockChange(project);
    if (result) {
        MakeUndoLockProxy(0);
        ULCloseStack("merge display");
    } else {
        // Nothing was merged: no step is filed.
        ULCancelStack();
    }
    return result;
}

namespace {

cWString const kMergeSection(L"LayerMerge");

enum { kModePopup = 20, kStampBox = 21, kEraseBox = 30, kOK = 100, kCancel = 110 };

// The result stays -1 until OK is chosen. req is set just while the panel is open, which tells
// OpenLayerMergePanel whether it still has to close it.
struct cMergePanel {
    int x = 100, y = 100;
    int mode = 0;
    int stamp = 0;
    int erase = 0;
    int result = -1;
    HReq* req = nullptr;
};

cMergePanel& M()
{
    static cMergePanel m;
    return m;
}

// Stamping and plain merging offer different draw modes, so a number valid in one list may be
// missing from the other. DisplayMergeMode settles that after a switch.
Pop* ModeList()
{
    return M().stamp ? GetDefaultModePopup() : GetDefaultRGBAModePopup();
}

Pop* FindEntry(Pop* list, int value)
{
    for (Pop* p = list; p && p->text; ++p)
        if (p->id == value)
            return p;
    return nullptr;
}

// The result is stored before the close because OpenLayerMergePanel reads it as soon as the
// panel's lock ends.
void CloseMerge(HReq* req, int result)
{
    M().result = result;
    AICloseReq(req);
}

// Draw mode 3 with erase gives 0x10003; with the stamp as well, 0x30003.
int OKValue()
{
    cMergePanel const& m = M();
    return m.mode | (m.stamp ? kMergeStamp : 0) | (m.erase ? kMergeErase : 0);
}

int MergeFonc(HReq* req, int message, void* data)
{
    cMergePanel& m = M();
    switch (message) {
    case kAIMsgOpened:
        m.req = req;
        break;
    case kAIMsgAskClose:
        // The position is read while the requester still exists; it is written to the
        // configuration later.
        AIGetReqPos(req, &m.x, &m.y);
        m.req = nullptr;
        break;
    case kAIMsgGadgetDown:
        if (auto const* g = static_cast<AIGadgetMsg const*>(data); g && g->id == kModePopup) {
            Pop* list = ModeList();
            int initial = 0, i = 0;
            for (Pop* p = list; p && p->text; ++p, ++i)
                if (p->id == m.mode)
                    initial = i;
            // The popup is opened at a row index but answers with an entry id. A negative answer,
            // or an id not in the list, leaves the mode as it was.
            int const chosen = AIOpenPopup(list, initial);
            if (chosen >= 0 && FindEntry(list, chosen))
                m.mode = chosen;
            DisplayMergeMode(req);
        }
        break;
    case kAIMsgGadgetUp:
        if (auto const* g = static_cast<AIGadgetMsg const*>(data)) {
            if (g->id == kStampBox) {
                m.stamp = 1 - m.stamp;
                AIChangeCheckBox(req, kStampBox, m.stamp);
                // The stamp box swaps the mode list, so the button's text and perhaps the mode
                // itself have to follow.
                DisplayMergeMode(req);
            } else if (g->id == kEraseBox) {
                m.erase = 1 - m.erase;
                AIChangeCheckBox(req, kEraseBox, m.erase);
            } else if (g->id == kOK) {
                CloseMerge(req, OKValue());
            } else if (g->id == kCancel) {
                CloseMerge(req, -1);
            }
        }
        break;
    case kAIMsgKey:
        if (auto const* k = static_cast<AIKeyMsg const*>(data)) {
            if (k->code == 13)
                CloseMerge(req, OKValue());
            else if (k->code == 27)
                CloseMerge(req, -1);
        }
        break;
    default:
        break;
    }
    return 1;
}

} // namespace

// Ticks the current mode in its list and shows it on the button. A mode missing from the list
// falls back to the first entry, which also changes m.mode; an empty list changes nothing. The old
// ticks must be cleared first, as the lists outlive the panel.
void DisplayMergeMode(HReq* req)
{
    cMergePanel& m = M();
    Pop* list = ModeList();
    if (!list || !list->text)
        return;
    for (Pop* p = list; p->text; ++p)
        p->flags &= ~kPopChecked;
    Pop* entry = FindEntry(list, m.mode);
    if (!entry) {
        entry = list;
        m.mode = list->id;
    }
    entry->flags |= kPopChecked;
    if (req)
        AIChangeButtonName(req, kModePopup, entry->text);
}

// Ignores case. Keywords are tried before the displayed names, and within each the plain list
// before the stamp list, so a name found in both comes back without kMergeStamp.
int LayerMergeFindMode(char const* name)
{
    if (!name)
        return 0;
    // The mode keywords, then the names shown in the menus.
    for (bool keywords : {true, false}) {
        for (Pop* p = keywords ? GetDefaultRGBAModePopupI18N() : GetDefaultRGBAModePopup(); p && p->text; ++p)
            if (strcasecmp(p->text, name) == 0)
                return p->id;
        for (Pop* p = keywords ? GetDefaultModePopupI18N() : GetDefaultModePopup(); p && p->text; ++p)
            if (strcasecmp(p->text, name) == 0)
                return p->id | kMergeStamp;
    }
    return 0;
}

int OpenLayerMergePanel()
{
    cMergePanel& m = M();
    HScreen const* screen = HImage.screen;
    // Centres the 150 x 95 panel: a 1280 x 800 screen gives 565, 353. Stored values, where
    // present, replace this.
    m.x = (screen ? screen->width : 1280) / 2 - 75;
    m.y = (screen ? screen->height : 800) / 2 - 47;
    cFileConfig* config = nKeyframeHooks::ConfigFile(nullptr);
    if (config) {
        m.x = config->Get(kMergeSection, cWString(L"WIN_X"), m.x);
        m.y = config->Get(kMergeSection, cWString(L"WIN_Y"), m.y);
        m.mode = config->Get(kMergeSection, cWString(L"Mode"), m.mode);
        m.stamp = config->Get(kMergeSection, cWString(L"Stamp"), m.stamp);
        m.erase = config->Get(kMergeSection, cWString(L"Erase"), m.erase);
    }
    AIFitStoredPos(&m.x, &m.y, 150, 95, 0x14);
    // Reset on each opening, so a panel that fails to open or is closed without OK counts as
    // cancelled.
    m.result = -1;
    if (HReq* req = AIOpenReq(150, 95, m.x, m.y, 0x14, GetLocalString(25500), MergeFonc)) {
        AIAddPopupButton(req, kModePopup, 9, 5, 131, 0, "");
        AISetButtonInfo(req, kModePopup, GetLocalString(25520));
        AIAddCheckBox(req, kStampBox, 121, 25, GetLocalString(25510), m.stamp);
        AISetButtonInfo(req, kStampBox, GetLocalString(25521));
        AIAddCheckBox(req, kEraseBox, 121, 45, GetLocalString(25511), m.erase);
        AISetButtonInfo(req, kEraseBox, GetLocalString(25522));
        AIAddHSeparator(req, 1000, 0, 65, 149, nullptr);
        AIAddActionButton(req, kOK, 9, 73, 60, 0, GetLocalString(25512));
        AISetButtonInfo(req, kOK, GetLocalString(25523));
        AIAddActionButton(req, kCancel, 80, 73, 60, 0, GetLocalString(25513));
        AISetButtonInfo(req, kCancel, GetLocalString(25524));
        DisplayMergeMode(req);
        AILockReq(req);
        if (m.req)
            AICloseReq(m.req);
    }
    // The settings are stored after a cancel too, so the next opening shows the last choices made.
    if (config) {
        config->Set(kMergeSection, cWString(L"WIN_X"), m.x);
        config->Set(kMergeSection, cWString(L"WIN_Y"), m.y);
        config->Set(kMergeSection, cWString(L"Mode"), m.mode);
        config->Set(kMergeSection, cWString(L"Stamp"), m.stamp);
        config->Set(kMergeSection, cWString(L"Erase"), m.erase);
    }
    return m.result;
}

// In this and the two commands below, the selection is reset whatever the merge returned, since it
// may refer to layers that are now gone.
void LPMergeDisplay()
{
    LayerMergeDisplay(0);
    LPInitSelection(nLayerPanel::kSelNone);
}

void LPMergeVisible()
{
    LayerMergeDisplay(1);
    LPInitSelection(nLayerPanel::kSelNone);
}

void LPMergeSelected()
{
    LayerMergeDisplay(2);
    LPInitSelection(nLayerPanel::kSelNone);
}
