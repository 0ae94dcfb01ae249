/*
 * Runs the start panel, where page size, rate, ratio, field order and first frame are chosen, and
 * the small start-frame dialog. The panel works on the Cur globals: ChangeConfig loads them from
 * the configuration, fields, popups and templates alter them, ShowValues writes them to the
 * gadgets, and GereOK makes the page from them and stores them. OpenStartMenu builds the panel and
 * waits in AILockReq while AIStartFonc takes the messages. Setting Final makes the panel's answer
 * end the program. The dialog keeps its own Change values and hands them over when it is accepted.
 */
#include "app/startmenu.h"

#include "app/configmanager.h"
#include "app/prefs.h"
#include "app/resizepage.h"
#include "app/version.h"
#include "core/fileutils.h"
#include "core/array.h"
#include "core/clocale.h"
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filesystem.h"
#include "core/filltext.h"
#include "core/limits.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/printf.h"
#include "core/warn.h"
#include "layerpanel/pagesizes.h"
#include "layerpanel/template.h"
#include "layerpanel/timecodemode.h"
#include "platform/headless.h"
#include "platform/mousechange.h"
#include "platform/quitflag.h"
#include "platform/services.h"
#include "platform/screen.h"
#include "playback/moviesequence.h"
#include "playback/remotecontrol.h"
#include "project/framelimit.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/moviesequence.h"
#include "project/multiproject.h"
#include "project/framerate.h"
#include "project/outsidesizes.h"
#include "project/projectname.h"
#include "project/puredraw.h"
#include "raster/blocklimits.h"
#include "raster/blockcopy.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/hreq.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqgrab.h"
#include "requester/reqlist.h"
#include "requester/textfilters.h"
#include "requester/toolkithooks.h"
#include "requester/workgauge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <utility>

namespace {

// The page opened when the configuration holds no size, or one too large.
constexpr int kDefaultPageWidth = 640;
constexpr int kDefaultPageHeight = 480;
// "The configuration's page of %d x %d pixels cannot be opened: the page opens at
// %d x %d, and the configuration keeps its size."
constexpr int kStoredSizeRefusedText = 70203;

} // namespace

// Set when the panel opens and cleared when it is asked to close. PlayMovie and ChangeConfig reach
// the panel through it and draw nothing while it is null.
HReq* StartReq = nullptr;
// The configuration's page was refused and the default page stands for it: its
// stored size stays until the user chooses another.
bool sgStoredSizeRefused = false;
// The same of the configuration's frame rate.
bool sgStoredRateRefused = false;
int CurWidth = kDefaultPageWidth;
int CurHeight = kDefaultPageHeight;
double CurFrate = 30.0;
double CurRatio = 1.0;
// 0 to 2, added to 23040 to find the text of the field order.
int CurField = 0;
// Form of the first frame: 0 a frame number, 1 a time code. CurFNum itself is a frame number in
// both forms.
int CurFType = 0;
int CurFNum = 1;

namespace {

// The lower bound also keeps CurRatio away from 0, by which GereOK would otherwise divide.
constexpr double kMinRatio = 0.45, kMaxRatio = 2.0;

// The movie and its block are set together by OpenMovie and cleared together by CloseMovie;
// PlayMovie needs both.
MovieSequence* sgMovie = nullptr;
RGBABlock* sgMovieBlock = nullptr;
// Clock time at which the movie began. 0 means not started: PlayMovie then takes the current time
// and goes back to frame 0.
double sgMovieTime = 0;
// Index of the next frame to read. It is one past the last index once the movie has run out, and
// then nothing more is read.
int sgNextImage = 0;

// The start-frame dialog's values and answer.
int ChangeFType = 0;
int ChangeFNum = 0;
// 1 after the dialog was accepted, -1 after Cancel or when it could not open.
int ReturnVal = -1;

cWString Local(int id)
{
    return cWString(GetLocalString(id), cWString::eDefault);
}

// Numbers shown and stored are written in the C locale.
cWString Format(char const* format, double value)
{
    nOS::cCLocale c;
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return cWString(text, cWString::eDefault);
}

cWString Whole(int value)
{
    return cPrintf(L"%d", value);
}

// Takes a long long so that a wide number is compared before it is narrowed; the cast to int is
// reached only between lo and hi.
int ClampInt(long long v, int lo, int hi)
{
    return v < lo ? lo : v > hi ? hi : int(v);
}

double ClampReal(double v, double lo, double hi)
{
    if (!(v >= lo)) // also NaN
        return lo;
    return v > hi ? hi : v;
}

int ClampSide(long long v)
{
    return ClampInt(v, 1, nLimits::kPageSide);
}

// A rate given to the panel: taken when it lies in the one range, else the rate
// stays as it was, and the warning says why.
double TakeRate(double rate)
{
    // A refused rate leaves sgStoredRateRefused as it is, so a mistyped rate does not let GereOK
    // write over the rate kept in the configuration.
    if (!nFrameRate::Allowed(rate))
        return nFrameRate::Checked(rate, CurFrate);
    sgStoredRateRefused = false;
    return rate;
}

int ClampField(int v)
{
    return ClampInt(v, 0, 2);
}

// The limit follows the rate, so code that changes CurFrate has to clamp CurFNum again: going from
// 25 to 10 lowers the last frame of the day from 2159975 to 863990, before the cap of
// nLimits::kFrameNumber.
int ClampFirstFrame(long long v, double rate)
{
    return ClampInt(v, 0, FirstFrameLimit(rate));
}

cWString Fixed3(double ratio)
{
    return Format("%.3f", ratio);
}

// The first frame in the form of a type: a number, a time code, or nothing.
cWString FirstFrameText(int type, int frame, double rate)
{
    if (type == 0)
        return Whole(frame);
    if (type == 1)
        return nToolkit::MakeTimeCode(frame, rate);
    return cWString();
}

void RelabelPreset(HReq* req)
{
    // The label is looked up from five working values together, so a change to one of them can
    // replace a preset's name with text 1072.
    AISetButtonName(req, kStartPreset, 1, GetPageSizeName(CurWidth, CurHeight, CurFrate, CurRatio, CurField));
}

void GereFieldName(HReq* req, int id, int field)
{
    // A field order outside 0 to 2 has no text here and leaves the label as it was.
    if (field >= 0 && field <= 2)
        AISetButtonName(req, id, 1, Local(23040 + field));
}

void UpdateFNum(HReq* req)
{
    AISetTextButton(req, kStartFirstFrame, FirstFrameText(CurFType, CurFNum, CurFrate));
}

cFileSystemPath TemplatesFolder()
{
    return cConfigManager::Instance()->GetCurrentConfigHome(L"templates");
}

// The [project] values of a template file; a missing key keeps the value given.
struct cTemplateValues {
    cWString name, projectName;
    int width, height, field;
    double rate, ratio;
};

cTemplateValues ReadTemplate(cWString const& file)
{
    // Starts from the panel's values, so a template that holds only a width changes the width and
    // leaves the other numbers alone. The initialisers follow the member order of cTemplateValues
    // and have to be moved with it.
    cTemplateValues v{file, cWString(), CurWidth, CurHeight, CurField, CurFrate, CurRatio};
    cFileConfig config(TemplatesFolder() + file);
    v.name = config.Get(L"project", L"name", file);
    v.projectName = config.Get(L"project", L"projectname", cWString());
    v.width = ClampSide(config.Get(L"project", L"width", v.width));
    v.height = ClampSide(config.Get(L"project", L"height", v.height));
    // Checked when the template is taken.
    v.rate = config.Get(L"project", L"framerate", v.rate);
    v.ratio = ClampReal(config.Get(L"project", L"aspectratio", v.ratio), kMinRatio, kMaxRatio);
    v.field = ClampField(config.Get(L"project", L"fieldorder", v.field));
    return v;
}

// The popup's line: the name the current template's file gives.
void DrawTemplatePopup(HReq* req, cFileConfig const& config)
{
    AISetButtonName(req, kStartTemplate, 1, config.Get(L"project", L"name", cWString()));
}

void DrawTemplatePopup(HReq* req)
{
    cWString const name = Template();
    if (name.IsEmpty()) {
        AISetButtonName(req, kStartTemplate, 1, Local(23002));
        return;
    }
    DrawTemplatePopup(req, cFileConfig(TemplatesFolder() + name));
}

// The default name of the first project.
cWString DefaultName()
{
    cWString name = Local(28720);
    name += L"-01";
    return name;
}

// Every field, button 48, button 20 and the first frame from the working values.
void ShowValues(HReq* req)
{
    // Writes the Cur values as they stand, so callers clamp them first. That includes CurFNum,
    // whose limit and time code both depend on CurFrate.
    AISetTextButton(req, kStartWidth, Whole(CurWidth));
    AISetTextButton(req, kStartHeight, Whole(CurHeight));
    AISetTextButton(req, kStartRate, Fixed3(CurFrate));
    AISetTextButton(req, kStartRatio, Fixed3(CurRatio));
    GereFieldName(req, kStartField, CurField);
    RelabelPreset(req);
    UpdateFNum(req);
}

void GerePresetPop(HReq* req)
{
    std::vector<cPageSize> const& presets = GetConfigPageSize();
    PopTool pop;
    // The line's id is the preset's index, which lets the popup's answer index presets directly.
    for (std::size_t i = 0; i < presets.size(); ++i)
        pop.AddLine(presets[i].name, int(i), 0, nullptr);
    // Without presets the popup says so.
    if (presets.empty())
        pop.AddLine(Local(1073), kNoTemplate, kPopDisabled | kPopNotPath, nullptr);
    int const chosen = AIOpenPopupEx(pop.GetPop(), 0, 0);
    // Without presets the size is 0, so whatever id comes back is turned away here and the working
    // values stay.
    if (chosen < 0 || std::size_t(chosen) >= presets.size())
        return;
    cPageSize const& p = presets[std::size_t(chosen)];
    // The user has now picked a size, so GereOK may store it over the one that was refused.
    sgStoredSizeRefused = false;
    CurWidth = ClampSide(p.width);
    CurHeight = ClampSide(p.height);
    CurFrate = TakeRate(p.frameRate);
    CurRatio = ClampReal(p.ratio, kMinRatio, kMaxRatio);
    CurField = ClampField(p.fieldOrder);
    // Has to follow the new rate, which sets the limit for the first frame.
    CurFNum = ClampFirstFrame(CurFNum, CurFrate);
    ShowValues(req);
}

void GereTemplatePop(HReq* req)
{
    // A missing folder holds no templates, and the popup says so.
    cArray<cWString> files;
    if (!cFileSystem::DefaultFileSystem()->Directory(
            TemplatesFolder(), files, cFileSystem::kSortName,
            cFileSystem::eContent(cFileSystem::kContentNoFolders | cFileSystem::kContentNoDots)))
        files = cArray<cWString>();
    std::vector<cTemplateValues> templates;
    PopTool pop;
    pop.AddLine(Local(23002), kNoTemplate, kPopNotPath, nullptr);
    // Every listed template is opened to learn its name, so this cap bounds the files read as well
    // as the lines shown. Files past it, in name order, do not appear.
    int const listed = std::min(files.Count(), nLimits::kMenuTemplates);
    for (int i = 0; i < listed; ++i) {
        // templates and files run in step: line id i stands for files[i] and for templates[i].
        templates.push_back(ReadTemplate(files[i]));
        pop.AddLine(templates.back().name, i, kPopNotPath, nullptr);
    }
    // The id kNoTemplate - 1 keeps this disabled line apart from the line for no template, which
    // is acted on below.
    if (files.Count() == 0)
        pop.AddLine(Local(22408), kNoTemplate - 1, kPopDisabled | kPopNotPath, nullptr);
    int const chosen = AIOpenPopupEx(pop.GetPop(), 0, 0);
    // Giving up the template puts back the default project name but keeps the size, rate, ratio
    // and field order that a template may have set earlier.
    if (chosen == kNoTemplate) {
        Template(cWString());
        AISetTextButton(req, kStartName, DefaultName());
        DrawTemplatePopup(req);
        return;
    }
    if (chosen < 0 || chosen >= listed)
        return;
    cTemplateValues const& t = templates[std::size_t(chosen)];
    // The file name is what is remembered; the popup shows the name written inside the file, which
    // may differ.
    Template(files[chosen]);
    AISetTextButton(req, kStartName, t.projectName);
    DrawTemplatePopup(req);
    sgStoredSizeRefused = false;
    CurWidth = t.width;
    CurHeight = t.height;
    // ReadTemplate brought the sides, ratio and field order into range but passed the rate on
    // unchecked. A rate out of range is refused here with a warning, and the panel keeps the one
    // it had.
    CurFrate = TakeRate(t.rate);
    CurRatio = t.ratio;
    CurField = t.field;
    CurFNum = ClampFirstFrame(CurFNum, CurFrate);
    ShowValues(req);
}

// A popup of fixed lines; the chosen id or -1.
int Choose(std::initializer_list<std::pair<cWString, int>> lines, int ticked, int initial)
{
    PopTool pop;
    // The line whose id equals ticked gets the check mark; RatioPresets passes -1, which matches
    // none of its ids.
    for (auto const& [text, id] : lines)
        pop.AddLine(text, id, id == ticked ? kPopChecked : 0, nullptr);
    return AIOpenPopupEx(pop.GetPop(), initial, 0);
}

void RatioPresets(HReq* req)
{
    // Indexed by the ids of the popup lines below, so a ratio and its text have to keep the same
    // position.
    static double const kRatios[] = {1.0, 0.9, 1.067};
    int const chosen = Choose({{Local(23045), 0}, {Local(23046), 1}, {Local(23047), 2}}, -1, 0);
    if (chosen < 0 || chosen > 2)
        return;
    CurRatio = kRatios[chosen];
    AISetTextButton(req, kStartRatio, Fixed3(CurRatio));
}

void RatePresets(HReq* req)
{
    // The line ids are indices into this table. The loop and the range test below both count nine
    // entries and have to change with it.
    static char const* const kRates[] = {"10", "12.5", "15", "24", "25", "29.97", "30", "50", "60"};
    PopTool pop;
    for (int i = 0; i < 9; ++i)
        pop.AddLine(kRates[i], i, 0, nullptr);
    int const chosen = AIOpenPopupEx(pop.GetPop(), 0, 0);
    if (chosen >= 0 && chosen < 9) {
        CurFrate = cWString(kRates[chosen], cWString::eDefault).ToDouble();
        CurFNum = ClampFirstFrame(CurFNum, CurFrate);
        AISetTextButton(req, kStartRate, Fixed3(CurFrate));
    }
    UpdateFNum(req);
}

// The first-frame form popup: 0 frame numbers, 1 time codes.
int ChooseFrameType(int current)
{
    // Answers -1 when the popup closes without a choice, and both callers then keep the form they
    // had.
    int const chosen = Choose({{Local(23044), 0}, {Local(23043), 1}}, current, current == 1 ? 1 : 0);
    return chosen == 0 || chosen == 1 ? chosen : -1;
}

void FieldPresets(HReq* req)
{
    int const chosen =
        Choose({{Local(23040), 0}, {Local(23041), 1}, {Local(23042), 2}}, CurField, ClampField(CurField));
    if (chosen >= 0 && chosen <= 2) {
        CurField = chosen;
        GereFieldName(req, kStartField, CurField);
    }
    RelabelPreset(req);
}

// The first frame typed in the form of type at rate.
int ReadFirstFrame(cWString const& text, int type, double rate)
{
    // Either form ends in ClampFirstFrame, so what GereOK and AcceptStartFrame hand to the project
    // already lies between 0 and the limit for the rate.
    if (type == 1)
        return ClampFirstFrame(nToolkit::ParseTimeCode(text, rate), rate);
    return ClampFirstFrame(text.ToInt(), rate);
}

void FilterFirstFrame(AITextMsg* m, int type)
{
    // The filter goes by the same type that ReadFirstFrame parses by; the two have to agree, or
    // the field would refuse or misread its own text.
    if (type == 1)
        AITextFilterTC(m->text);
    else
        AITextFilterIntegerPositif(m->text);
}

void CloseMovie()
{
    // Each pointer may be null here: OpenMovie calls this with a movie but no block, and the
    // closing panel calls it when no movie was opened. A second call finds nothing left to close.
    if (sgMovie && sgMovie->mClose)
        sgMovie->mClose(sgMovie);
    sgMovie = nullptr;
    delete sgMovieBlock;
    sgMovieBlock = nullptr;
    sgMovieTime = 0;
    sgNextImage = 0;
}

void OpenMovie(HReq* req)
{
    // Without a display nobody sees the movie, and its ticks would only keep the
    // panel waiting.
    if (PlatformHeadless())
        return;
    cFileSystemPath const path = cConfigManager::Instance()->GetResourceDir() + L"data" + L"Plimsa.dip";
    // The panel's movie is decoration: without it the panel opens as it is, with no warning.
    if (!nOS::nFileUtils::Exists(path))
        return;
    sgMovie = OpenMovieFileSequence(path.Chars());
    if (!sgMovie)
        return;
    sgMovieBlock = AllocBlock(sgMovie->mWidth, sgMovie->mHeight);
    // A movie without a block to read into is closed again, so PlayMovie finds either both or
    // neither.
    if (!sgMovieBlock) {
        CloseMovie();
        return;
    }
    sgMovieTime = 0;
    // Asked for last, when all that PlayMovie needs is in place.
    AISetGrabTicks(req, 1);
}

void PlayMovie()
{
    if (!sgMovie || !StartReq || !sgMovieBlock || sgMovie->mFrameCount < 1)
        return;
    double const now = fCurrentTime();
    // The first call after opening, or after a click on the movie, starts the clock.
    if (sgMovieTime == 0) {
        sgMovieTime = now;
        sgNextImage = 0;
    }
    double const rate = sgMovie->mFrameRate > 0 ? sgMovie->mFrameRate : 25.0;
    // The frame due by the clock: 0.5 seconds at 25 frames a second give floor(12.5) = 12. It
    // stays a double until it has been compared with last, because after a long wait the number
    // might not fit an int.
    double const due = std::floor((now - sgMovieTime) * rate);
    int const last = sgMovie->mFrameCount - 1;
    int const frame = due < last ? int(due) : last;
    // One call reads at most one frame and passes over none. With frame 12 due and sgNextImage at
    // 10, this call reads 10, and the calls after it catch up.
    if (frame >= sgNextImage) {
        if (ReadMovieFrame(sgMovie, sgNextImage, sgMovieBlock)) {
            if (RGBABlock* image = AIGetButtonImage(StartReq, kStartMovie, 0)) {
                // The frame is centred in the button's image: with an image 333 wide and a frame
                // 321 wide it starts at (333 - 321) / 2 = 6.
                HClipBlockBlock(sgMovieBlock, 0, 0, image, (image->width - sgMovieBlock->width) / 2,
                                (image->height - sgMovieBlock->height) / 2, sgMovieBlock->width,
                                sgMovieBlock->height);
                AIRefreshButton(StartReq, kStartMovie);
            }
        }
        // Moves on even when the read failed; otherwise one unreadable frame would be tried again
        // on each call and the movie would stop there.
        ++sgNextImage;
    }
    // The next frame when it is due; after the last one the panel rests.
    AISetTickDue(StartReq, sgNextImage <= last ? sgMovieTime + sgNextImage / rate
                                               : std::numeric_limits<double>::infinity());
}

// The panel quits: the program ends.
void Quit(HReq* req)
{
    // Set before the close, so that OpenStartMenu finds it when its wait ends and answers 0.
    Final = 1;
    AICloseReq(req);
}

void FirstFrameActed(HReq* req)
{
    // The clamped frame is written back to the field, which then shows what was taken and not what
    // was typed.
    CurFNum = ReadFirstFrame(AIGetTextButton(req, kStartFirstFrame), CurFType, CurFrate);
    UpdateFNum(req);
}

void GadgetActed(HReq* req, int id)
{
    // Acts when a gadget is released. Text fields are read at this point, brought into range and
    // written back, and the preset's label is looked up again where a value it depends on has
    // changed.
    switch (id) {
    case kStartOK:
        GereOK(req);
        break;
    case kStartQuit:
        Quit(req);
        break;
    case kStartMovie:
        sgMovieTime = 0;
        break;
    case kStartWidth:
    case kStartHeight: {
        // A reference, so the one branch serves both fields and the assignment below lands in
        // CurWidth or CurHeight.
        int& side = id == kStartWidth ? CurWidth : CurHeight;
        sgStoredSizeRefused = false;
        side = ClampSide(AIGetTextButton(req, id).ToInt());
        AISetTextButton(req, id, Whole(side));
        RelabelPreset(req);
        break;
    }
    case kStartRatio:
        CurRatio = ClampReal(AIGetTextButton(req, id).ToDouble(), kMinRatio, kMaxRatio);
        AISetTextButton(req, id, Fixed3(CurRatio));
        RelabelPreset(req);
        break;
    case kStartRate:
        CurFrate = TakeRate(AIGetTextButton(req, id).ToDouble());
        AISetTextButton(req, id, Fixed3(CurFrate));
        RelabelPreset(req);
        // Done even if the frame keeps its number, because the same frame has another time code at
        // another rate.
        CurFNum = ClampFirstFrame(CurFNum, CurFrate);
        UpdateFNum(req);
        break;
    case kStartFirstFrame:
        FirstFrameActed(req);
        break;
    // These have already changed their values, the sliders through kAIMsgMiniSlider and the popups
    // at the press. Only the preset's label is left to bring up to date.
    case kStartWidthSlider:
    case kStartHeightSlider:
    case kStartRatioPresets:
    case kStartRatePresets:
        RelabelPreset(req);
        break;
    case kStartKillConfig:
        ConfigKill();
        break;
    default:
        break;
    }
}

void GadgetPressed(HReq* req, int id)
{
    // Popups open at the press. The release of the same gadget reaches GadgetActed as a message of
    // its own.
    switch (id) {
    case kStartPreset:
        GerePresetPop(req);
        break;
    case kStartTemplate:
        GereTemplatePop(req);
        break;
    case kStartRatioPresets:
        RatioPresets(req);
        break;
    case kStartRatePresets:
        RatePresets(req);
        break;
    case kStartFrameType:
        // Only the form changes and CurFNum stays, so switching to time code and back loses
        // nothing.
        if (int const type = ChooseFrameType(CurFType); type >= 0)
            CurFType = type;
        UpdateFNum(req);
        break;
    case kStartField:
        FieldPresets(req);
        break;
    default:
        break;
    }
}

// Return accepts, Escape quits: whichever comes first in the typed text.
void Typed(HReq* req, cWString const& keys)
{
    for (int i = 0; i < keys.Length(); ++i) {
        // Returns straight after acting, since the panel may be closed by then and req is no
        // longer to be used. Keys after this one are dropped, also when GereOK got no page and the
        // panel stays open.
        if (keys[i] == 13) {
            GereOK(req);
            return;
        }
        if (keys[i] == 27) {
            Quit(req);
            return;
        }
    }
}

// Without a display, once the queued input is used up (or the system asks to
// quit), the panel answers as Return does; a quit request then stays pending
// for the main loop, which shuts the program down normally.
bool AnsweredByDefault()
{
    return PlatformHeadless() && (!HeadlessInputPending() || NeedConfirmQuit());
}

// A quit request from the system ends the program from the panel (with a
// display only, see AnsweredByDefault).
bool QuitRequested()
{
    return NeedConfirmQuit() && !PlatformHeadless();
}

} // namespace

int FirstFrameLimit(double frameRate)
{
    // A day of time code, no further than the frame numbers a project file holds.
    double const whole = std::trunc(ClampReal(frameRate, 1.0, nLimits::kFrameRateMost));
    // The rate is cut to whole frames: 29.97 counts as 29 and gives 86399 x 29 = 2505571, unless
    // kFrameNumber is lower. The product is an int, so kFrameRateMost has to stay below 24856 for
    // it to fit.
    return std::min(86399 * int(whole), nLimits::kFrameNumber);
}

cWString PageSizeName(std::vector<cPageSize> const& presets, int width, int height, double frameRate, double ratio,
                      int field)
{
    for (cPageSize const& p : presets) {
        // Rate and ratio are compared exactly, so a rate that merely looks the same at three
        // decimals does not match. Of two presets with equal values the first gives the name.
        if (p.width == width && p.height == height && p.frameRate == frameRate && p.ratio == ratio &&
            p.fieldOrder == field) {
            cWString name = p.name;
            name.GSub(L"/", 1, L" ", 1);
            return name;
        }
    }
    return Local(1072);
}

cWString GetPageSizeName(int width, int height, double frameRate, double ratio, int field)
{
    return PageSizeName(GetConfigPageSize(), width, height, frameRate, ratio, field);
}

namespace {

// A stored side as written, within what a number of this kind can say.
long long StoredSide(cWString const& text)
{
    // Read as a double because the text may hold a number far beyond an int. The bounds at 1e15
    // keep the cast defined, a NaN reads as 0, and a fraction is dropped, so 800.9 gives 800.
    double const v = text.ToDouble();
    if (!(v > -1e15))
        return v != v ? 0 : -1000000000000000LL;
    return v < 1e15 ? static_cast<long long>(v) : 1000000000000000LL;
}

// Whether the configuration's page of w x h is refused; then one warning says
// why, of the size stored.
bool RefuseStoredSize(long long w, long long h)
{
    // A side below one (what is no number reads as 0) or beyond the largest is
    // the reason itself, however far beyond; a size within them is asked of the
    // page budget.
    auto side = [](long long v) { return int(std::clamp<long long>(v, 0, nLimits::kPageSide + 1ll)); };
    // Sides are cut to between 0 and kPageSide + 1, one step outside the range at either end, so
    // they fit an int and are still refused. The warning gets w and h uncut and names the size as
    // stored.
    eSizeRefusal const why = ProjectSizeRefusal(side(w), side(h));
    if (why == eSizeRefusal::kNone)
        return false;
    std::string const text = LoadRefusalText(PageRefusal(why, w, h)) + "\n" +
                             FillText(GetLocalString(kStoredSizeRefusedText),
                                         {w, h, kDefaultPageWidth, kDefaultPageHeight});
    HWarn(text.c_str());
    return true;
}

} // namespace

void ChangeConfig(cWString const& name)
{
    // Comes before the reads below, which are to find the values of the configuration called name.
    cConfigManager::Instance()->UseConfig(name);
    auto read = [](wchar_t const* key, cWString const& def) { return LoadPrefString(L"Config", key, def); };
    cWString const storedWidth = read(L"PageWidth", Whole(kDefaultPageWidth));
    cWString const storedHeight = read(L"PageHeight", Whole(kDefaultPageHeight));
    // Clamping alone would open an oversized page at the largest side. The test that follows looks
    // at the stored text instead and puts the default size in place of both sides.
    CurWidth = ClampSide(storedWidth.ToInt());
    CurHeight = ClampSide(storedHeight.ToInt());
    // A stored size beyond what a page may take opens the default page, says why,
    // and stays stored.
    sgStoredSizeRefused = RefuseStoredSize(StoredSide(storedWidth), StoredSide(storedHeight));
    if (sgStoredSizeRefused) {
        CurWidth = kDefaultPageWidth;
        CurHeight = kDefaultPageHeight;
    }
    // A stored rate outside the range starts the default, says why, and stays stored.
    double const storedRate = read(L"FrameRate", Format("%f", nFrameRate::kDefault)).ToDouble();
    // Kept apart from Checked, which only gives back a usable rate: this flag tells GereOK to
    // leave the stored one alone.
    sgStoredRateRefused = !nFrameRate::Allowed(storedRate);
    CurFrate = nFrameRate::Checked(storedRate, nFrameRate::kDefault);
    CurRatio = ClampReal(read(L"Ratio", Format("%f", 1.0)).ToDouble(), kMinRatio, kMaxRatio);
    CurField = ClampField(read(L"Field", L"0").ToInt());
    // From here on the default is the present value, so a configuration without these keys keeps
    // the form, first frame and template already set.
    CurFType = ClampInt(read(L"FType", Whole(CurFType)).ToInt(), 0, 1);
    CurFNum = ClampFirstFrame(read(L"StartFrame", Whole(CurFNum)).ToInt(), CurFrate);
    Template(read(L"Template", Template()));

    HReq* req = StartReq;
    // Without an open panel the working values are set and nothing is drawn.
    if (!req || !IsValidReq(req))
        return;
    ShowValues(req);
    cWString const t = Template();
    if (t.IsEmpty()) {
        DrawTemplatePopup(req);
        AISetTextButton(req, kStartName, DefaultName());
    } else {
        // One reading of the template gives both its names.
        cFileConfig const config(TemplatesFolder() + t);
        DrawTemplatePopup(req, config);
        AISetTextButton(req, kStartName, config.Get(L"project", L"projectname", cWString()));
    }
}

// Asks the user, then deletes the current configuration and loads the one that is current
// afterwards. False when the user declines or the deletion fails; the working values then stay as
// they are.
bool ConfigKill()
{
    if (!HDemande(GetLocalString(23035), GetLocalString(1001), GetLocalString(1002)))
        return false;
    // The pointer is changed only while sgLockChange is 0. The answer is kept for the end, so that
    // the pointer is put back exactly when it was changed here.
    bool const pointer = cPushMouse::sgLockChange == 0;
    int const before = pointer ? MouseChange(2) : 0;
    cConfigManager* manager = cConfigManager::Instance();
    // Null means success. Otherwise the error belongs to this function, which frees it without
    // showing it.
    cError* error = manager->DeleteConfig(manager->GetCurrentConfigName());
    bool const deleted = error == nullptr;
    if (error) {
        cError::Delete(error);
    } else {
        // Cleared first, because ChangeConfig keeps the present template when the configuration
        // names none, and the deleted configuration's template would live on.
        Template(cWString());
        ChangeConfig(manager->GetCurrentConfigName());
    }
    if (pointer)
        MouseChange(before);
    return deleted;
}

// Makes the page, gives the project the working values, stores them and closes the panel. False
// means that ResizePage gave no page: nothing has been stored and the panel is still open for
// another size.
bool GereOK(HReq* req)
{
    // A page refused or not had: the project's making said why.
    if (!ResizePage(CurWidth, CurHeight, 0))
        return false;
    cMultiProject* project = cMultiProject::Current();
    if (project) {
        // The project takes the inverse of the panel's ratio: 0.9 is passed on as 1.111.
        MultiProject_SetRatio(project, 1.0 / CurRatio);
        // Both were taken within their ranges (TakeRate, ClampFirstFrame).
        (void)project->mFrameRate.Set(CurFrate);
        (void)project->SetFirstFrame(CurFNum);
        project->mFieldOrder = CurField;
        project->mTimeCodeMode = CurFType;
        if (project->mRemote)
            project->mRemote->ResetFPS();
        // An empty field leaves the project's name alone, as happens after choosing a template
        // that has no projectname.
        cWString const name = AIGetTextButton(req, kStartName);
        if (!name.IsEmpty())
            SetProjectName(cMBString(name).Chars());
        // A template refused said why: the project starts as one without.
        bool const templated = !Template().IsEmpty() && BuildProjectFromTemplate(project, Template());
        if (!templated && project->mCurrentLayer)
            project->mCurrentLayer->ConvertToAnim();
    }
    // While the flag is set, CurWidth and CurHeight are the 640 x 480 standing in for the refused
    // size, and storing them would lose it. Typing a side, moving a size slider or picking a
    // preset or template clears the flag.
    if (!sgStoredSizeRefused) {
        SavePrefString(L"Config", L"PageWidth", Whole(CurWidth));
        SavePrefString(L"Config", L"PageHeight", Whole(CurHeight));
    }
    if (!sgStoredRateRefused)
        SavePrefString(L"Config", L"FrameRate", Format("%f", CurFrate));
    SavePrefString(L"Config", L"Ratio", Format("%f", CurRatio));
    SavePrefString(L"Config", L"Field", Whole(CurField));
    SavePrefString(L"Config", L"FType", Whole(CurFType));
    SavePrefString(L"Config", L"StartFrame", Whole(CurFNum));
    SavePrefString(L"Config", L"Template", Template());
    // Comes last, because the name field was still read from req above.
    AICloseReq(req);
    return true;
}

// Takes the panel's messages and answers 1 to all of them. The type behind data depends on the
// message: AITextMsg for text checks, AIGadgetMsg for gadgets and sliders, AIKeyMsg for keys. Each
// case that uses data tests it for null first.
int AIStartFonc(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgOpened:
        StartReq = req;
        OpenMovie(req);
        break;
    case kAIMsgAskClose:
        CloseMovie();
        StartReq = nullptr;
        break;
    case kAIMsgValidateText:
        if (auto* m = static_cast<AITextMsg*>(data)) {
            if (m->id == kStartWidth || m->id == kStartHeight)
                AITextFilterIntegerPositif(m->text);
            else if (m->id == kStartRatio || m->id == kStartRate)
                AITextFilterReelPositif(m->text);
            else if (m->id == kStartFirstFrame)
                FilterFirstFrame(m, CurFType);
        }
        break;
    case kAIMsgGadgetDown:
        if (data)
            GadgetPressed(req, static_cast<AIGadgetMsg*>(data)->id);
        break;
    case kAIMsgGadgetUp:
        if (data)
            GadgetActed(req, static_cast<AIGadgetMsg*>(data)->id);
        break;
    // The order decides: with a display a quit request wins, without one the default answer is
    // given once the input is used up, and the movie moves on only if neither applies.
    case kAIMsgGrabTicks:
        if (QuitRequested())
            Quit(req);
        else if (AnsweredByDefault())
            GereOK(req);
        else
            PlayMovie();
        break;
    case kAIMsgMiniSlider:
        if (auto* m = static_cast<AIGadgetMsg*>(data); m && (m->id == kStartWidthSlider || m->id == kStartHeightSlider)) {
            bool const width = m->id == kStartWidthSlider;
            int& side = width ? CurWidth : CurHeight;
            sgStoredSizeRefused = false;
            // Widened before the step is added, so the sum cannot overflow an int. A side of 3
            // with a step of -10 gives -7, which ClampSide turns into 1.
            side = ClampSide(static_cast<long long>(side) + m->step);
            AISetTextButton(req, width ? kStartWidth : kStartHeight, Whole(side));
        }
        break;
    case kAIMsgKey:
        if (data)
            Typed(req, static_cast<AIKeyMsg*>(data)->keys);
        break;
    default:
        break;
    }
    return 1;
}

// Builds the panel, fills it from the current configuration and waits for the answer: 1 to go on
// with the page chosen, 0 to end the program.
int OpenStartMenu()
{
    char title[kVersionTextSize];
    GetVersionCompil(title);
    HReq* req = AIOpenReq(342, 362, 1, 1, kOpenNoClose | kOpenNoDepth | kOpenNoTitle, title, AIStartFonc);
    VLChangeWindowName(HImage.screen, title);
    HResizeScreen(HImage.screen, 344, 364);
    // Without the panel no page can be chosen.
    if (!req)
        return 0;
    // Noted while the panel is known to be open. After AILockReq the pointer may belong to a
    // closed requester, and IsValidReq takes the id along with it to recognise this one.
    int const reqId = req->id;

    AIAddInvertButton(req, kStartMovie, 3, 4, 335, 208, "");
    // One pixel smaller on each side than the 335 x 208 button. PlayMovie copies its frames into
    // the button's image.
    if (RGBABlock* picture = AllocBlock(333, 206))
        AIChangeButtonImage(req, kStartMovie, picture, 0);
    AIAddFrame(req, kStartFrame, 3, 216, 335, 123, nullptr, 0);
    AISetButtonName(req, kStartFrame, 17, Local(23000));
    AIAddFlatButton(req, kStartConfigLabel, 171, 217, 159, 0, Local(23010));
    AISetButtonName(req, kStartConfigLabel, 1, Local(23010));
    AIAddActionButton(req, kStartKillConfig, 171, 236, 159, 0, Local(23068));
    AISetButtonInfo(req, kStartKillConfig, Local(23054));
    AIAddPopupButton(req, kStartTemplate, 8, 236, 160, 0, cWString());
    AISetButtonInfo(req, kStartTemplate, Local(23001));
    AIAddPopupButton(req, kStartPreset, 8, 256, 160, 0, cWString());
    AISetButtonInfo(req, kStartPreset, Local(23055));
    AIAddTextButton(req, kStartName, 171, 256, 159, cWString());
    AISetButtonInfo(req, kStartName, Local(23056));
    AIAddTextButton(req, kStartWidth, 79, 277, 67, Local(23020));
    AISetButtonInfo(req, kStartWidth, Local(23057));
    AIAddMiniSlider(req, kStartWidthSlider, 149, 277, cWString());
    AIAddTextButton(req, kStartHeight, 79, 297, 67, Local(23021));
    AISetButtonInfo(req, kStartHeight, Local(23058));
    AIAddMiniSlider(req, kStartHeightSlider, 149, 297, cWString());
    AIAddTextButton(req, kStartRatio, 251, 277, 57, Local(23022));
    AISetButtonInfo(req, kStartRatio, Local(23062));
    AIAddPopupButton(req, kStartRatioPresets, 311, 277, 19, 0, cWString());
    AISetButtonInfo(req, kStartRatioPresets, Local(23065));
    AIAddTextButton(req, kStartRate, 251, 297, 57, Local(23023));
    AISetButtonInfo(req, kStartRate, Local(23061));
    AIAddPopupButton(req, kStartRatePresets, 311, 297, 19, 0, cWString());
    AISetButtonInfo(req, kStartRatePresets, Local(23066));
    // Wide enough for a time code, its label clear of the fields popup.
    AIAddTextButton(req, kStartFirstFrame, 231, 317, 79, Local(23024));
    AISetButtonInfo(req, kStartFirstFrame, Local(23060));
    AIAddPopupButton(req, kStartFrameType, 311, 317, 19, 0, cWString());
    AISetButtonInfo(req, kStartFrameType, Local(23067));
    AIAddFlatButton(req, kStartFieldLabel, 9, 317, 70, 0, cWString()); // ends where its popup starts
    AISetButtonName(req, kStartFieldLabel, 2, Local(23025));
    AIAddPopupButton(req, kStartField, 79, 317, 81, 0, cWString());
    AISetButtonInfo(req, kStartField, Local(23059));
    AIAddActionButton(req, kStartOK, 3, 342, 165, 0, Local(23030));
    AISetButtonInfo(req, kStartOK, Local(23063));
    AIAddActionButton(req, kStartQuit, 173, 342, 165, 0, Local(23031));
    AISetButtonInfo(req, kStartQuit, Local(23064));

    // Has to follow the gadgets, since ChangeConfig writes the values into them.
    ChangeConfig(cConfigManager::Instance()->GetCurrentConfigName());

    AILockReq(req);
    // GereOK is tried only if the program is not already ending and the default answer applies. If
    // it gets no page, Final is set, as nobody is there to choose another size.
    if (IsValidReq(req, reqId)) {
        // The loop ended without an answer: a quit request, or no display and
        // no input left.
        if (Final || !AnsweredByDefault() || !GereOK(req))
            Final = 1;
        // Asked again because a successful GereOK has already closed the panel.
        if (IsValidReq(req, reqId))
            AICloseReq(req);
    }
    // With a display a pending quit request gives 0 even if the panel was accepted. Without one
    // the answer is 1, and the request is left to the main loop.
    return Final || QuitRequested() ? 0 : 1;
}

// The start-frame dialog.

namespace {

// Without a project 25 stands in, so that frames and time codes can still be converted.
double ProjectRate()
{
    cMultiProject* project = cMultiProject::Current();
    return project ? project->mFrameRate : 25.0;
}

void DrawStartFrame(HReq* req)
{
    AISetTextButton(req, kChangeFrameField, FirstFrameText(ChangeFType, ChangeFNum, ProjectRate()));
}

void AcceptStartFrame(HReq* req)
{
    // The dialog's values reach the project only here, which is why Cancel has nothing to put
    // back.
    if (cMultiProject* project = cMultiProject::Current())
        (void)project->SetFirstFrame(ChangeFNum); // taken within the range (ReadFirstFrame)
    ChangeModeTimeCode(ChangeFType);
    PURedrawInterface(false);
    // Set before the close, for ChangeStartingFrames to return when its wait ends.
    ReturnVal = 1;
    AICloseReq(req);
}

void CancelStartFrame(HReq* req)
{
    ReturnVal = -1;
    AICloseReq(req);
}

int AIChangeFonc(HReq* req, int message, void* data)
{
    if (message == kAIMsgValidateText && data) {
        auto* m = static_cast<AITextMsg*>(data);
        if (m->id == kChangeFrameField)
            FilterFirstFrame(m, ChangeFType);
    } else if (message == kAIMsgGadgetDown && data) {
        if (static_cast<AIGadgetMsg*>(data)->id == kChangeFrameType) {
            // A popup closed without a choice gives -1 and keeps the form. The frame number is the
            // same either way and is only written anew.
            if (int const type = ChooseFrameType(ChangeFType); type >= 0)
                ChangeFType = type;
            DrawStartFrame(req);
        }
    } else if (message == kAIMsgGadgetUp && data) {
        int const id = static_cast<AIGadgetMsg*>(data)->id;
        if (id == kChangeFrameField) {
            ChangeFNum = ReadFirstFrame(AIGetTextButton(req, kChangeFrameField), ChangeFType, ProjectRate());
            DrawStartFrame(req);
        } else if (id == kChangeFrameOK) {
            AcceptStartFrame(req);
        } else if (id == kChangeFrameCancel) {
            CancelStartFrame(req);
        }
    } else if (message == kAIMsgKey && data) {
        cWString const& keys = static_cast<AIKeyMsg*>(data)->keys;
        // The first Return or Escape in the text decides. The loop stops there, because the dialog
        // has been closed and a second answer must not follow.
        for (int i = 0; i < keys.Length(); ++i) {
            if (keys[i] == 13) {
                AcceptStartFrame(req);
                break;
            }
            if (keys[i] == 27) {
                CancelStartFrame(req);
                break;
            }
        }
    }
    return 1;
}

} // namespace

// Lets the user change the project's first frame and its form. The dialog starts from the
// project's present values, or from frame 0 without a project.
int ChangeStartingFrames()
{
    // Reset on each call, since the global still holds the answer of the last one.
    ReturnVal = -1;
    HReq* req = AIOpenReq(150, 57, 0, 0, kOpenNoDepth | kOpenDefaultPos, GetLocalString(25010), AIChangeFonc);
    if (!req)
        return ReturnVal;
    int const reqId = req->id;
    ChangeFType = ReturnModeTimeCode();
    cMultiProject* project = cMultiProject::Current();
    ChangeFNum = project ? project->FirstFrame() : 0;
    AIAddTextButton(req, kChangeFrameField, 9, 5, 109, cWString());
    AISetButtonInfo(req, kChangeFrameField, Local(23060));
    AIAddPopupButton(req, kChangeFrameType, 121, 5, 19, 0, cWString());
    AISetButtonInfo(req, kChangeFrameType, Local(23067));
    AIAddHSeparator(req, 204, 0, 27, 149, nullptr);
    AIAddActionButton(req, kChangeFrameOK, 9, 35, 60, 0, Local(1005));
    AIAddActionButton(req, kChangeFrameCancel, 80, 35, 60, 0, Local(1006));
    // Needs the field added above and both Change values loaded.
    DrawStartFrame(req);
    AILockReq(req);
    // The wait can end with the dialog still open; that counts as Cancel.
    if (IsValidReq(req, reqId))
        CancelStartFrame(req);
    return ReturnVal;
}
