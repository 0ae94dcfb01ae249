/*
 * Runs a panel that lays out and prints the current image or contact sheets. One static cPanel,
 * reached through P(), holds the settings, the open requester and its place between openings.
 * Build creates the controls for the chosen tab, and AIPrinterMsg turns their messages into
 * changes of the layout. Changes of size, step or row then go through Refresh, which recomputes
 * sizes and sheet counts before it draws the preview; Print relies on those results. Loading the
 * preferences fills the same state and may open the panel, and saving writes it back.
 */
#include "projectfile/printerpanel.h"

#include "core/array.h"
#include "core/fileconfig.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "display/generatedisplay.h"
#include "keyframes/keyframehooks.h"
#include "layerpanel/timecode.h"
#include "platform/mousechange.h"
#include "platform/printer.h"
#include "project/layerdisplay.h"
#include "project/multiproject.h"
#include "project/projecthooks.h"
#include "projectfile/panelprefs.h"
#include "projectfile/printerpreview.h"
#include "projectfile/printlayout.h"
#include "projectfile/savermode.h"
#include "raster/rgbablock.h"
#include "raster/stretch.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aigauge.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aitextbutton.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"
#include "requester/textfilters.h"
#include "requester/workgauge.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

namespace {

// Ids from 2000 exist only on the image tab and those from 3000 only on the sheet tab; of the
// others, kSheet, kNext and kPrevious are also left out on the image tab.
enum : int {
    kName = 1000, kSetup = 1001, kTabs = 1002, kSep1 = 1003, kSep2 = 1004, kPreview = 1005, kSheet = 1006,
    kNext = 1007, kPrevious = 1008, kSep3 = 1009, kPrint = 1010,
    kImageSize = 2000, kImageSizeStep = 2001, kImageCentre = 2004,
    kSeqSize = 3000, kSeqSizeStep = 3001, kSeqCentre = 3004, kSep4 = 3009, kRow = 3010, kRowStep = 3011,
    kStep = 3015, kStepStep = 3016, kFnum = 3017,
};
constexpr int kWidth = 250, kSeqHeight = 462, kImageHeight = 370;

cWString const kSection(L"Printer");

// Outlives the requester, so a reopened panel keeps its place and settings. req is null while
// closed; pointerX and pointerY hold the last point of a drag in the preview.
struct cPanel {
    cPrintLayout layout;
    HReq* req = nullptr;
    int reqId = 0;
    int x = 10, y = 10;
    int display = 0;
    int pointerX = 0, pointerY = 0;
    char printer[256] = {0};
};

// A requester that has gone elsewhere is forgotten here, before a caller can use the pointer.
// References taken earlier stay good, as the object is static.
cPanel& P()
{
    static cPanel p;
    if (p.req && !IsValidReq(p.req, p.reqId))
        p.req = nullptr;
    return p;
}

// The busy pointer for a scope, unless pointer changes are locked.
class cBusy {
public:
    // MouseChange gives back a shape to restore; -1 records that nothing was changed, so the
    // destructor leaves the pointer alone.
    cBusy() : mShape(cPushMouse::sgLockChange ? -1 : MouseChange(2)) {}
    ~cBusy()
    {
        if (mShape >= 0)
            MouseChange(mShape);
    }
    cBusy(cBusy const&) = delete;
    cBusy& operator=(cBusy const&) = delete;

private:
    int mShape;
};

char const* Text(int n)
{
    return GetLocalString(n);
}

cWString W(char const* text)
{
    return cWString(text, cWString::eDefault);
}

std::string Narrow(cWString const& text)
{
    std::string out;
    for (int i = 0; i < text.Length(); ++i) {
        wchar_t const c = text[i];
        out += c > 0 && c < 256 ? char(c) : '?';
    }
    return out;
}

// The composite of a frame as the canvas shows it: laid over the project's
// background colour, as the image writers lay what they keep without alpha.
bool Compose(cMultiProject* project, int frame, RGBABlock* image)
{
    if (!project || !DUMakeDisplayImageToBlock(image, project, frame, 0))
        return false;
    nSaverMode::Flatten(image, project->mBackground1);
    return true;
}

// A selection that is missing or reversed falls back to the project's whole range.
void ImageRange(cMultiProject* project, int& first, int& last)
{
    if (nProjectHooks::LPGetImageSelection(0, &first, &last) && last >= first)
        return;
    first = ProjectGetFirstImageNum(project);
    last = ProjectGetLastImageNum(project);
}

void ShowTexts(HReq* req)
{
    cPrintLayout const& l = P().layout;
    int const size = int(l.ratio * 100);
    if (l.tabs == 0) {
        AISetTextButtonEx(req, kImageSize, "%d", size);
        return;
    }
    AISetTextButtonEx(req, kSeqSize, "%d", size);
    AISetTextButtonEx(req, kRow, "%d", l.rowX);
    AISetTextButtonEx(req, kStep, "%d", l.step);
    char sheet[48];
    std::snprintf(sheet, sizeof sheet, " %d/%d ", l.cpage, l.npage);
    AIChangeButtonName(req, kSheet, sheet);
}

// Paints the box black, the page white in its middle, and the pictures on top. A page aspect of
// 0.7 gives a page 158 wide in a view of 227, so it starts at (227 - 158) / 2 = 34.
void TracePrintPreview(HReq* req)
{
    cPrintLayout const& l = P().layout;
    RGBABlock* view = AIGetButtonImage(req, kPreview, 0);
    if (!view || !view->pixels || !(l.prop > 0))
        return;
    Pixel const black = nPixel::Make(255, 0, 0, 0), white = nPixel::Make(255, 255, 255, 255);
    view->Fill(black);
    int pw = 0, ph = 0;
    PrintPreviewPage(l.prop, pw, ph);
    int const px = (view->width - pw) / 2, py = (view->height - ph) / 2;
    for (int y = std::max(py, 0); y < std::min(py + ph, view->height); ++y)
        std::fill_n(view->pixels + std::size_t(y) * view->width + std::max(px, 0),
                    std::min(pw, view->width - std::max(px, 0)), white);
    cMultiProject* project = cMultiProject::Current();
    if (project && project->mWidth > 0 && project->mHeight > 0) {
        int x = 0, y = 0, w = 0, h = 0;
        PrintPreviewPicture(l, pw, ph, x, y, w, h);
        std::unique_ptr<RGBABlock> image(AllocBlock(project->mWidth, project->mHeight));
        if (image && w > 0 && h > 0) {
            if (l.tabs == 0) {
                if (Compose(project, project->CurrentFrame(), image.get()))
                    StretchBlock(image.get(), 0, 0, image->width, image->height, view, px + x, py + y, w, h);
            } else {
                cBusy busy;
                int const row = std::max(l.rowX, 1);
                int const iw = w / row, ih = h / row;
                // cpage counts from 1 while PrintSheetFirst counts from 0.
                int frame = PrintSheetFirst(l, l.cpage - 1), placed = 0;
                for (int r = 0; r < row; ++r)
                    for (int c = 0; c < row; ++c) {
                        // frame and placed stop changing once a limit is met, so all later cells
                        // are skipped too.
                        if (frame - l.first >= l.nimg || placed >= l.nimgpage || iw < 1 || ih < 1)
                            continue;
                        // The whole-page offset shrinks with the cell: with two per row, a page
                        // 200 wide and a picture 160 wide at x 20, the second cell's picture is 80
                        // wide and starts 100 + 10 from the page's edge.
                        int const cx = px + c * pw / row + x / row;
                        int const cy = py + r * ph / row + y / row;
                        if (Compose(project, frame, image.get()))
                            StretchBlock(image.get(), 0, 0, image->width, image->height, view, cx, cy, iw, ih);
                        frame += l.step;
                        ++placed;
                    }
            }
        }
    }
    AIRefreshButton(req, kPreview);
}

// Picture size, sheets and preview again.
void Refresh(HReq* req)
{
    cPanel& p = P();
    cPrintLayout& l = p.layout;
    cMultiProject* project = cMultiProject::Current();
    double const aspect = project && project->mHeight > 0 ? double(project->mWidth) / project->mHeight : 1.0;
    // The order matters: the texts show the sheet number that PrintCountSheets has clamped, and
    // the preview uses both the sizes and the counts. Without a project the aspect is 1 and the
    // range is the single image 0.
    PrintPictureSize(l, aspect);
    int first = 0, last = 0;
    if (project)
        ImageRange(project, first, last);
    PrintCountSheets(l, first, last);
    if (req) {
        ShowTexts(req);
        TracePrintPreview(req);
    }
}

void SetRatio(double ratio, double low)
{
    P().layout.ratio = std::clamp(ratio, low, 1.0);
}

// Works with the sizes and sheet counts left by the last Refresh and does not compute them again.
// Printing runs to its end in here, or until the gauge asks to stop.
void Print()
{
    cPanel& p = P();
    cPrintLayout const& l = p.layout;
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return;
    // The picture is allocated first, so no document is opened when there is no memory for it.
    std::unique_ptr<RGBABlock> image(AllocBlock(project->mWidth, project->mHeight));
    PrinterDoc* doc = image ? PrintOpenDoc() : nullptr;
    if (!doc)
        return;
    cBusy busy;
    cAIGauge gauge(W(Text(21371)), true);
    // For sheets this counts every cell, for instance 2 x 2 x 3 = 12; a last sheet that is partly
    // filled leaves the count short of that.
    gauge.Size(l.rowX * l.rowX * l.npage);
    struct cData {
        cMultiProject* project;
        cAIGauge* gauge;
    } data{project, &gauge};
    // cPrintSource holds plain function pointers, so the lambdas capture nothing and reach the
    // project and gauge through data, which lives until the sheets are done.
    cPrintSource source;
    source.data = &data;
    source.compose = [](void* d, int frame, RGBABlock* block) {
        return Compose(static_cast<cData*>(d)->project, frame, block);
    };
    // The printed number is shifted by the project's FirstFrame, unlike the index passed to
    // Compose.
    source.label = [](void* d, int frame) {
        return Narrow(TimeCode(frame + static_cast<cData*>(d)->project->FirstFrame()));
    };
    source.progress = [](void* d, int done) { return static_cast<cData*>(d)->gauge->Trace(done); };
    PrintLayoutSheets(doc, l, image.get(), project->CurrentFrame(), source);
    PrintCloseDoc(doc);
}

void Caption(HReq* req, int id, int x, int y, int w, int text)
{
    AIAddFlatButton(req, id, x, y, w, 0, Text(text));
    AISetButtonName(req, id, 2, W(Text(text)));
}

void OpenAnim(HReq* req, int top, cFileConfig* config)
{
    cPrintLayout& l = P().layout;
    // Each build of this tab takes the stored step again, in place of the one in memory; without a
    // config file the latter stays.
    if (config)
        l.step = std::max(1, config->Get(kSection, cWString(L"sStep"), l.step));
    Caption(req, 3100, 9, top, 110, 21350);
    AIAddTextButton(req, kSeqSize, 120, top, 80, "");
    AISetTextButtonUnit(req, kSeqSize, cWString(L"%"));
    AISetButtonInfo(req, kSeqSize, Text(21360));
    AIAddMiniSlider(req, kSeqSizeStep, 202, top, "");
    AIAddActionButton(req, kSeqCentre, 9, top + 22, 232, 0, Text(21351));
    AISetButtonInfo(req, kSeqCentre, Text(21362));
    AIAddHSeparator(req, kSep4, 1, top + 45, 248, nullptr);
    Caption(req, 3101, 9, top + 53, 110, 21354);
    AIAddTextButton(req, kRow, 120, top + 53, 80, "");
    AISetButtonInfo(req, kRow, Text(21365));
    AIAddMiniSlider(req, kRowStep, 202, top + 53, "");
    Caption(req, 3102, 9, top + 75, 110, 21355);
    AIAddTextButton(req, kStep, 120, top + 75, 80, "");
    AISetTextButtonUnit(req, kStep, W(Text(21370)));
    AISetButtonInfo(req, kStep, Text(21366));
    AIAddMiniSlider(req, kStepStep, 202, top + 75, "");
    AIAddCheckBox(req, kFnum, 120, top + 97, Text(21356), l.fnum);
    AISetButtonInfo(req, kFnum, Text(21367));
}

void OpenImage(HReq* req, int top)
{
    Caption(req, 2100, 9, top, 110, 21330);
    AIAddTextButton(req, kImageSize, 120, top, 80, "");
    AISetTextButtonUnit(req, kImageSize, cWString(L"%"));
    AISetButtonInfo(req, kImageSize, Text(21340));
    AIAddMiniSlider(req, kImageSizeStep, 202, top, "");
    AIAddActionButton(req, kImageCentre, 9, top + 22, 232, 0, Text(21331));
    AISetButtonInfo(req, kImageCentre, Text(21341));
}

// Opens the requester for the tab in l.tabs, so that must be set beforehand. Both callers see to
// it that no panel is open, because p.req is overwritten.
void Build()
{
    cPanel& p = P();
    cPrintLayout& l = p.layout;
    int const height = l.tabs ? kSeqHeight : kImageHeight;
    AIFitStoredPos(&p.x, &p.y, kWidth, height, 0);
    HReq* req = AIOpenReq(kWidth, height, p.x, p.y, 0, Text(21300), AIPrinterMsg);
    if (!req)
        return;
    // P() checks the pointer against the id, so the two are set together, before Refresh calls P()
    // again.
    p.req = req;
    p.reqId = req->id;
    AIAddFlatButton(req, kName, 9, 5, 150, 0, "");
    AISetButtonName(req, kName, 2, W(p.printer));
    AISetButtonInfo(req, kName, Text(21320));
    AIAddDialogButton(req, kSetup, 162, 5, 79, 0, Text(21301));
    AISetButtonInfo(req, kSetup, Text(21321));
    cArray<cWString> titles;
    titles.Append(W(Text(21310)));
    titles.Append(W(Text(21311)));
    AIAddTabs(req, kTabs, 9, 27, 232, 0, l.tabs, titles);
    AISetButtonInfo(req, kTabs, Text(21322));
    AIAddHSeparator(req, kSep1, 1, 47, 248, nullptr);
    AIAddInvertButton(req, kPreview, 9, 53, 231, 231, nullptr);
    AISetButtonInfo(req, kPreview, Text(21323));
    AISetImmediateMode(req, kPreview, 1);
    if (RGBABlock* view = new (std::nothrow) RGBABlock(kPrintPreviewSide, kPrintPreviewSide, true); view && view->pixels)
        AIChangeButtonImage(req, kPreview, view, 0);
    else
        delete view;
    // Both tabs lay out from here: the sheet tab's own fields begin at 290 + 24 + 8 = 322, the
    // image tab's at 290 + 8 = 298.
    int top = 290;
    if (l.tabs) {
        AIAddActionButton(req, kPrevious, 9, top, 40, 0, "<");
        AISetRepeatMode(req, kPrevious, 1);
        AIAddFlatButton(req, kSheet, 55, top, 140, 0, "");
        AISetButtonInfo(req, kSheet, Text(21324));
        AIAddActionButton(req, kNext, 201, top, 40, 0, ">");
        AISetRepeatMode(req, kNext, 1);
        top += 24;
    }
    AIAddHSeparator(req, kSep2, 1, top, 248, nullptr);
    top += 8;
    cFileConfig* config = nKeyframeHooks::ConfigFile(nullptr);
    if (l.tabs)
        OpenAnim(req, top, config);
    else
        OpenImage(req, top);
    AIAddHSeparator(req, kSep3, 1, height - 30, 248, nullptr);
    AIAddActionButton(req, kPrint, 9, height - 24, 232, 0, Text(21302));
    AISetButtonInfo(req, kPrint, Text(21325));
    // The page aspect must be known first, since Refresh derives the picture size from it.
    l.prop = GetPrinterProp(p.printer);
    Refresh(req);
}

// The place is read before the requester goes, so the next Build opens there. req must not be used
// after this.
void Close(HReq* req)
{
    cPanel& p = P();
    AIGetReqPos(req, &p.x, &p.y);
    AICloseReq(req);
    p.req = nullptr;
}

} // namespace

cPrintLayout& PrinterLayout()
{
    return P().layout;
}

void OpenMultiNewPrinter()
{
    cPanel& p = P();
    if (p.req) {
        AIReqToFront(p.req, 1);
        return;
    }
    Build();
}

void ConfigNewPrinter()
{
    ConfigPrinter(P().printer);
}

// With a sheet showing, this composes every picture on it again at full size, which takes time on
// large projects.
void UpdatePreviewNewPrinter()
{
    if (HReq* req = P().req)
        Refresh(req);
}

int AIPrinterMsg(HReq* req, int message, void* data)
{
    cPanel& p = P();
    cPrintLayout& l = p.layout;
    switch (message) {
    case kAIMsgOpened:
        // Without a printer the panel closes itself, and req is gone when this returns.
        if (!GetPrinterName(p.printer)) {
            HWarn(Text(21372));
            Close(req);
            return 1;
        }
        AISetButtonName(req, kName, 2, W(p.printer));
        break;
    // Unlike Close, this does not call AICloseReq; it only keeps the place and forgets the
    // requester.
    case kAIMsgAskClose:
        AIGetReqPos(req, &p.x, &p.y);
        p.req = nullptr;
        break;
    case kAIMsgProjectChanged:
        Refresh(req);
        break;
    case kAIMsgTab:
        // The tabs differ in height and controls, so a switch closes the requester and builds
        // another. l.tabs is set first because Build reads it, and the return follows at once
        // because req no longer exists.
        if (auto const* m = static_cast<AIIndexMsg const*>(data); m && m->id == kTabs && (m->index ? 1 : 0) != l.tabs) {
            l.tabs = m->index ? 1 : 0;
            Close(req);
            Build();
        }
        return 1;
    case kAIMsgValidateText:
        if (auto* m = static_cast<AITextMsg*>(data))
            AITextFilterIntegerPositif(m->text);
        break;
    case kAIMsgGadgetDown:
        if (auto const* m = static_cast<AIGadgetMsg const*>(data)) {
            if (m->id == kPreview) {
                p.pointerX = int(m->x);
                p.pointerY = int(m->y);
            } else if (m->id == kNext || m->id == kPrevious) {
                l.cpage = std::clamp(l.cpage + (m->id == kNext ? 1 : -1), 1, l.npage);
                Refresh(req);
            }
        }
        break;
    case kAIMsgGadgetTrack:
        if (auto const* m = static_cast<AIGadgetMsg const*>(data); m && m->id == kPreview) {
            int pw = 0, ph = 0;
            PrintPreviewPage(l.prop, pw, ph);
            // A drag changes only posX and posY, so redrawing is enough and Refresh is not needed.
            // The pointer then moves on, so that the next message adds only its own distance.
            if (PrintDragPicture(l, pw, ph, p.pointerX, p.pointerY, int(m->x), int(m->y)))
                TracePrintPreview(req);
            p.pointerX = int(m->x);
            p.pointerY = int(m->y);
        }
        break;
    case kAIMsgGadgetUp:
        if (auto const* m = static_cast<AIGadgetMsg const*>(data)) {
            switch (m->id) {
            case kSetup:
                ConfigPrinter(p.printer);
                // The page may have changed shape, so the aspect is read again before Refresh.
                l.prop = GetPrinterProp(p.printer);
                AISetButtonName(req, kName, 2, W(p.printer));
                break;
            case kImageSize:
            case kSeqSize:
                SetRatio(AIGetTextButton(req, m->id).ToInt() / 100.0, 0.0);
                break;
            case kImageCentre:
            case kSeqCentre:
                l.posX = l.posY = 0;
                break;
            case kRow:
                l.rowX = std::clamp(AIGetTextButton(req, kRow).ToInt(), 1, 8);
                break;
            case kStep:
                // The inner max keeps clamp's upper bound from falling below 1.
                l.step = std::clamp(AIGetTextButton(req, kStep).ToInt(), 1, std::max(l.nimg, 1));
                break;
            case kFnum:
                // Works because fnum is 0 or 1; loading forces it to one of them.
                l.fnum = 1 - l.fnum;
                AIChangeCheckBox(req, kFnum, l.fnum);
                break;
            case kPrint:
                Print();
                break;
            // Releases of the preview and the sheet buttons end here, without a second Refresh:
            // those were handled on press.
            default:
                return 1;
            }
            Refresh(req);
        }
        break;
    case kAIMsgMiniSlider:
        if (auto const* m = static_cast<AIGadgetMsg const*>(data)) {
            // The slider's floor is 0.01, and from 0.8 a slider step of 5 gives 0.85.
            if (m->id == kImageSizeStep || m->id == kSeqSizeStep)
                SetRatio(l.ratio + m->step / 100.0, 0.01);
            else if (m->id == kRowStep)
                l.rowX = std::clamp(l.rowX + m->step, 1, 8);
            else if (m->id == kStepStep)
                l.step = std::clamp(l.step + m->step, 1, std::max(l.nimg, 1));
            else
                break;
            Refresh(req);
        }
        break;
    default:
        break;
    }
    return 1;
}

void LoadNewPrinterPrefs()
{
    cPanel& p = P();
    cPrintLayout& l = p.layout;
    // The default place comes first: it remains when there is no config and stands in for a
    // missing coordinate. The taller tab's height is used.
    AIReqDefaultPos(&p.x, &p.y, kWidth, kSeqHeight);
    cFileConfig* config = nKeyframeHooks::ConfigFile(nullptr);
    if (!config)
        return;
    p.x = config->Get(kSection, cWString(L"WIN_X"), p.x);
    p.y = config->Get(kSection, cWString(L"WIN_Y"), p.y);
    l.tabs = config->Get(kSection, cWString(L"Tabs"), l.tabs) ? 1 : 0;
    l.fnum = config->Get(kSection, cWString(L"Fnum"), l.fnum) ? 1 : 0;
    l.ratio = std::clamp(config->Get(kSection, cWString(L"Ratio"), l.ratio), 0.01, 1.0);
    l.posX = std::clamp(config->Get(kSection, cWString(L"PosX"), l.posX), -1.0, 1.0);
    l.posY = std::clamp(config->Get(kSection, cWString(L"PosY"), l.posY), -1.0, 1.0);
    // Provisional: Refresh computes both again from the ratio and the aspects.
    l.mapX = std::clamp(config->Get(kSection, cWString(L"MapX"), l.mapX), 0.0, 1.0);
    l.mapY = std::clamp(config->Get(kSection, cWString(L"MapY"), l.mapY), 0.0, 1.0);
    // A stored count of 0 or below would divide by zero in the sheet arithmetic.
    l.rowX = std::max(1, config->Get(kSection, cWString(L"Row"), l.rowX));
    l.step = std::max(1, config->Get(kSection, cWString(L"sStep"), l.step));
    // Last, because Build reads the settings loaded above.
    if (ICompare(config->Get(kSection, cWString(L"Display"), L"OFF"), L"ON") == 0)
        OpenMultiNewPrinter();
}

namespace {

// A real number as "%f" writes it, in the C locale.
cWString Fixed(double value)
{
    char text[64];
    auto const end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6).ptr;
    *end = 0;
    return cWString(text, cWString::eUTF8);
}

} // namespace

void SaveNewPrinterPrefs()
{
    cPanel& p = P();
    cPrintLayout const& l = p.layout;
    // An open panel may have been moved, so its place is asked for; for a closed one, x and y
    // already hold the place from its closing.
    if (p.req)
        AIGetReqPos(p.req, &p.x, &p.y);
    cFileConfig* config = nKeyframeHooks::ConfigFile(nullptr);
    if (!config)
        return;
    config->Set(kSection, cWString(L"WIN_X"), p.x);
    config->Set(kSection, cWString(L"WIN_Y"), p.y);
    config->Set(kSection, cWString(L"Tabs"), l.tabs);
    config->Set(kSection, cWString(L"Fnum"), l.fnum);
    config->Set(kSection, cWString(L"Ratio"), Fixed(l.ratio));
    config->Set(kSection, cWString(L"PosX"), Fixed(l.posX));
    config->Set(kSection, cWString(L"PosY"), Fixed(l.posY));
    config->Set(kSection, cWString(L"MapX"), Fixed(l.mapX));
    config->Set(kSection, cWString(L"MapY"), Fixed(l.mapY));
    config->Set(kSection, cWString(L"Row"), l.rowX);
    config->Set(kSection, cWString(L"sStep"), l.step);
    // Loading opens the panel again when it finds ON.
    config->Set(kSection, cWString(L"Display"), p.req ? "ON" : "OFF");
}
