/*
 * Runs the new-project panel around one shared set of page values, the static struct behind
 * NewProjectValues. Opening the panel fills that struct from the saved configuration; typing,
 * stepping, choosing a preset or choosing a template then changes it through the bounding
 * functions and writes the result back to the buttons. AINewPFonc receives the panel's messages
 * and hands the popups and the create button to their helpers. Creation reads the struct rather
 * than the page fields, saves the values as the next defaults and closes the panel. The panel's
 * handle and position are file-level state that the callback keeps current.
 */
#include "layerpanel/newproject.h"

#include "core/array.h"
#include "core/fileconfig.h"
#include "core/filesystem.h"
#include "core/filesystempath.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/textnumber.h"
#include "core/warn.h"
#include "layerpanel/pagesizes.h"
#include "layerpanel/template.h"
#include "platform/platformhooks.h"
#include "project/framerate.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/projecthooks.h"
#include "project/puredraw.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/hreq.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"
#include "requester/textfilters.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The ids from kWidth to kRateStep must stay one unbroken run, because AINewPFonc tests that range
// to decide when the preset label needs refreshing. kField lies outside it, so FieldPopup
// refreshes the label itself.
enum : int {
    kName = 10, kPreset = 20, kWidth = 40, kWidthStep = 41, kHeight = 42, kHeightStep = 43,
    kRatio = 44, kRatioStep = 45, kRate = 46, kRateStep = 47, kField = 48, kFieldCaption = 49,
    kLine1 = 50, kLine2 = 51, kLine0 = 52, kTemplateCaption = 60, kTemplate = 61, kCreate = 70,
};

// Set on kAIMsgOpened and cleared on kAIMsgAskClose; a non-null value is what keeps a second panel
// from being opened.
HReq* sgReq = nullptr;
// The position for the next opening, updated from the panel when it is asked to close.
int sgX = 0, sgY = 0;

char const* Text(int id)
{
    return GetLocalString(id);
}

cWString W(char const* s)
{
    return cWString(s, cWString::eDefault);
}

cWString Pref(wchar_t const* key, wchar_t const* def)
{
    char buffer[1024];
    nPlatformHooks::LoadPrefString(L"Config", key, buffer, def, sizeof buffer);
    return W(buffer);
}

// The name is encoded as UTF-8 here and PathOf decodes the whole path as UTF-8, so the two must
// change together. W uses the default encoding and would not do for these paths.
std::string TemplateFile(cWString const& name)
{
    return ProjectTemplatesFolder() + "/" + cMBString(name, cWString::eUTF8).Chars();
}

cFileSystemPath PathOf(std::string const& path)
{
    return cFileSystemPath(cWString(path.c_str(), cWString::eUTF8));
}

// The text ids do not run in field order: field 1 takes 22422 and field 2 takes 22421, the same
// pairing FieldPopup lists. A value outside 0 to 2 leaves the button's label as it is.
void GereFieldName(HReq* req, int id, int field)
{
    static constexpr int kTexts[] = {22420, 22422, 22421};
    if (field >= 0 && field <= 2)
        AISetButtonName(req, id, 1, W(Text(kTexts[field])));
}

// Matches on the stored values, not on the rounded text in the fields: a rate of 29.9704 shows as
// 29.970 but does not match a preset of 29.97.
void RelabelPreset(HReq* req)
{
    cNewProjectValues const& v = NewProjectValues();
    AISetButtonName(req, kPreset, 1, NewProjectPresetName(v.width, v.height, v.frameRate, v.ratio, v.field));
}

// Shows the struct as it stands without checking it, so callers bound the values first. The
// buttons must already have been added to the panel.
void ShowValues(HReq* req)
{
    cNewProjectValues const& v = NewProjectValues();
    AISetTextButtonEx(req, kWidth, "%d", v.width);
    AISetTextButtonEx(req, kHeight, "%d", v.height);
    AISetTextButtonEx(req, kRate, "%.3f", v.frameRate);
    AISetTextButtonEx(req, kRatio, "%.3f", v.ratio);
    GereFieldName(req, kField, v.field);
    RelabelPreset(req);
}

void DrawTemplatePopup(HReq* req)
{
    cWString const name = Template();
    if (name.IsEmpty()) {
        AISetButtonName(req, kTemplate, 1, W(Text(22406)));
        return;
    }
    cFileConfig config(PathOf(TemplateFile(name)));
    AISetButtonName(req, kTemplate, 1, config.Get(L"project", L"name", cWString()));
}

// A template's project name, cut to 255 characters.
cWString TemplateProjectName(cFileConfig const& config)
{
    cWString name = config.Get(L"project", L"projectname", cWString());
    return name.Length() > 255 ? name.Before(255) : name;
}

// The list belongs to this function once GetPageConf returns it, and has to be freed on each path
// after the null test.
void PresetPopup(HReq* req)
{
    PageConfEntry* list = GetPageConf(false);
    if (!list)
        return;
    cNewProjectValues& v = NewProjectValues();
    PopTool pop;
    // An entry of width 0 marks the end of the list. The line id is the entry's index, which lets
    // the chosen id be used directly on the list below.
    for (int i = 0; i < kPageConfCount && list[i].width != 0; ++i) {
        PageConfEntry const& e = list[i];
        bool const same = e.width == v.width && e.height == v.height && e.frameRate == v.frameRate &&
                          e.aspect == v.ratio && e.fieldOrder == v.field;
        pop.AddLine(W(e.name), i, same ? kPopChecked : 0, nullptr);
    }
    int const chosen = AIOpenPopup(pop.GetPop(), 0);
    // A result outside the list, such as a negative one, changes nothing and goes straight to the
    // free.
    if (chosen >= 0 && chosen < kPageConfCount && list[chosen].width != 0) {
        PageConfEntry const& e = list[chosen];
        // Presets come from a text file, the screen or the clipboard, so they pass through the
        // same bounds as typed values. A preset beyond a bound is therefore stored changed and
        // will not be the one ticked next time.
        v.width = BoundPageSide(e.width);
        v.height = BoundPageSide(e.height);
        v.frameRate = nFrameRate::Checked(e.frameRate, v.frameRate);
        v.ratio = BoundPageRatio(e.aspect);
        v.field = BoundFieldOrder(e.fieldOrder);
        ShowValues(req);
    }
    // The entry used above is a reference into this block, so the block can go only after the
    // values have been copied out.
    std::free(list);
}

void FieldPopup(HReq* req)
{
    cNewProjectValues& v = NewProjectValues();
    PopTool pop;
    pop.AddLine(W(Text(22420)), 0, v.field == 0 ? kPopChecked : 0, nullptr);
    pop.AddLine(W(Text(22422)), 1, v.field == 1 ? kPopChecked : 0, nullptr);
    pop.AddLine(W(Text(22421)), 2, v.field == 2 ? kPopChecked : 0, nullptr);
    int const chosen = AIOpenPopup(pop.GetPop(), 0);
    if (chosen >= 0 && chosen <= 2) {
        v.field = chosen;
        GereFieldName(req, kField, v.field);
    }
    RelabelPreset(req);
}

// Choosing a template stores its file name, then copies its project name and page settings into
// the panel. Choosing the first line clears the template but leaves the name and page values as
// they were.
void TemplatePopup(HReq* req)
{
    cArray<cWString> files;
    std::string const folder = ProjectTemplatesFolder();
    cFileSystemPath const path = PathOf(folder);
    // A missing folder holds no templates, and the popup says so.
    if (!path.FileSystem()->Directory(path, files, cFileSystem::kSortName, cFileSystem::eContent(cFileSystem::kContentNoFolders | cFileSystem::kContentNoDots)))
        files = cArray<cWString>();
    PopTool pop;
    pop.AddLine(W(Text(22406)), kNoTemplate, 0, nullptr);
    pop.AddSeparator();
    // Line ids are indices into the file list, and the same limit is used to check the choice, so
    // only a listed file can be picked.
    int const listed = std::min(files.Count(), nLimits::kMenuTemplates);
    for (int i = 0; i < listed; ++i) {
        cFileConfig config(PathOf(folder + "/" + cMBString(files[i], cWString::eUTF8).Chars()));
        cWString label = config.Get(L"project", L"name", cWString());
        pop.AddLine(label.IsEmpty() ? files[i] : label, i, kPopNotPath, nullptr);
    }
    // This notice uses an id different from the no-template line, so the two cannot be confused.
    if (files.Count() == 0)
        pop.AddLine(W(Text(22408)), kNoTemplate - 1, kPopDisabled | kPopNotPath, nullptr);
    int const chosen = AIOpenPopup(pop.GetPop(), 0);
    if (chosen == kNoTemplate) {
        Template(cWString());
        DrawTemplatePopup(req);
        return;
    }
    if (chosen < 0 || chosen >= listed)
        return;
    // The name must be stored before the redraw, because DrawTemplatePopup reads it back through
    // Template().
    Template(files[chosen]);
    DrawTemplatePopup(req);
    cFileConfig config(PathOf(TemplateFile(files[chosen])));
    cNewProjectValues& v = NewProjectValues();
    AISetTextButton(req, kName, TemplateProjectName(config));
    cWString const p = L"project";
    // Each lookup offers the current value as its default, so a template that gives only a width
    // changes the width and keeps the other settings. The project name has no such fallback:
    // without that key the name field becomes empty.
    v.width = BoundPageSide(config.Get(p, L"width", v.width));
    v.height = BoundPageSide(config.Get(p, L"height", v.height));
    v.frameRate = nFrameRate::Checked(config.Get(p, L"framerate", v.frameRate), v.frameRate);
    v.ratio = BoundPageRatio(config.Get(p, L"aspectratio", v.ratio));
    v.field = BoundFieldOrder(config.Get(p, L"fieldorder", v.field));
    ShowValues(req);
}

// A label of 0 gives an initially empty text field. This overload shares its name with the string
// lookup and calls it for both label and help.
void Text(HReq* req, int id, int x, int y, int w, int label, int help)
{
    AIAddTextButton(req, id, x, y, w, label ? Text(label) : "");
    AISetButtonInfo(req, id, Text(help));
}

} // namespace

cNewProjectValues& NewProjectValues()
{
    static cNewProjectValues v;
    return v;
}

// Ratio and rate are compared for exact equality, and the first matching entry wins. Failure to
// get the list gives an empty name, which differs from the text 1072 given when nothing matches or
// the matching entry has no name.
cWString NewProjectPresetName(int width, int height, double rate, double ratio, int field)
{
    PageConfEntry* list = GetPageConf(true);
    if (!list)
        return cWString();
    cWString name;
    bool found = false;
    for (int i = 0; i < kPageConfCount && list[i].width != 0 && !found; ++i) {
        PageConfEntry const& e = list[i];
        if (e.width == width && e.height == height && e.aspect == ratio && e.frameRate == rate &&
            e.fieldOrder == field) {
            found = true;
            name = W(e.name);
            name.GSub(L"/", 1, L" ", 1);
        }
    }
    std::free(list);
    return found && !name.IsEmpty() ? name : W(Text(1072));
}

// Tries numbers upward from 1 against each open project, ignoring case. With -01 and -03 open the
// result ends in -02; past 99 the number simply grows to three digits.
cWString DefaultNewProjectName()
{
    for (int n = 1;; ++n) {
        char text[300];
        std::snprintf(text, sizeof text, "%s-%02d", Text(28720), n);
        bool taken = false;
        for (int i = 0; cMultiProject* p = PUEnumProjects(i); ++i) {
            if (strcasecmp(p->mName, text) == 0)
                taken = true;
        }
        if (!taken)
            return W(text);
    }
}

HReq* NewProjectReq()
{
    return sgReq;
}

void OpenNewProjectMenu()
{
    if (sgReq) {
        AIReqToFront(sgReq, 1);
        return;
    }
    HReq* req = AIOpenReq(185, 234, sgX, sgY, 0, Text(22400), AINewPFonc);
    if (!req)
        return;
    AIAddFlatButton(req, kTemplateCaption, 9, 4, 166, 0, Text(22405));
    AIAddPopupButton(req, kTemplate, 9, 24, 166, 0, "");
    AISetButtonInfo(req, kTemplate, Text(22407));
    AIAddHSeparator(req, kLine0, 0, 44, 184, "");
    DrawTemplatePopup(req);
    Text(req, kName, 9, 52, 166, 0, 22457);
    AIAddHSeparator(req, kLine1, 0, 74, 184, "");
    AIAddPopupButton(req, kPreset, 9, 82, 166, 0, "");
    AISetButtonInfo(req, kPreset, Text(22450));
    Text(req, kWidth, 89, 102, 64, 22410, 22451);
    AIAddMiniSlider(req, kWidthStep, 156, 102, "");
    Text(req, kHeight, 89, 122, 64, 22411, 22452);
    AIAddMiniSlider(req, kHeightStep, 156, 122, "");
    Text(req, kRatio, 89, 142, 64, 22412, 22453);
    AIAddMiniSlider(req, kRatioStep, 156, 142, "");
    Text(req, kRate, 89, 162, 64, 22413, 22454);
    AIAddMiniSlider(req, kRateStep, 156, 162, "");
    AIAddFlatButton(req, kFieldCaption, 35, 182, 53, 0, Text(22414));
    AIAddPopupButton(req, kField, 89, 182, 86, 0, "");
    AISetButtonInfo(req, kField, Text(22455));
    AIAddHSeparator(req, kLine2, 0, 204, 184, "");
    AIAddActionButton(req, kCreate, 9, 212, 166, 0, Text(22415));
    AISetButtonInfo(req, kCreate, Text(22456));
    // The page values of the configuration, bounded as typing bounds them.
    cNewProjectValues& v = NewProjectValues();
    v.width = BoundPageSide(Pref(L"PageWidth", L"640").ToDouble());
    v.height = BoundPageSide(Pref(L"PageHeight", L"480").ToDouble());
    v.frameRate = nFrameRate::Checked(Pref(L"FrameRate", L"30.000").ToDouble(), nFrameRate::kDefault);
    v.ratio = BoundPageRatio(Pref(L"Ratio", L"1.000").ToDouble());
    v.field = BoundFieldOrder(Pref(L"Field", L"0").ToInt());
    ShowValues(req);
    AISetTextButton(req, kName, DefaultNewProjectName());
    // A template still selected replaces the default name just set. Only its project name is read
    // here; the page values remain those from the configuration.
    if (!Template().IsEmpty()) {
        cFileConfig config(PathOf(TemplateFile(Template())));
        AISetTextButton(req, kName, TemplateProjectName(config));
    }
}

void GereNewProjectOK(HReq* req)
{
    cNewProjectValues const& v = NewProjectValues();
    cMultiProject* current = cMultiProject::Current();
    // Read before the new project is made, so that the first frame is taken from the project that
    // was current beforehand.
    int const first = current ? current->FirstFrame() : 0;
    cMBString const name(AIGetTextButton(req, kName));
    // The panel's ratio is inverted for the project: 2.0 in the panel is passed as 0.5. The lower
    // bounds on the ratio keep the divisor above zero.
    cMultiProject* project = MultiProject_NewEx(v.width, v.height, name.Chars(), v.frameRate, 1.0 / v.ratio, v.field, first);
    if (project) {
        // A template refused said why: the project is made as one without.
        bool const templated = !Template().IsEmpty() && BuildProjectFromTemplate(project, Template());
        // Reached both with no template selected and with one that failed to build.
        if (!templated && project->mCurrentLayer)
            project->mCurrentLayer->ConvertToAnim();
        PUGenerateDisplay(1);
        PURedrawInterface(false);
        nProjectHooks::OpenMultiMaxiZoom();
    }
    // A page refused (before anything is made) or not had: MultiProject_Alloc said why.
    char text[64];
    // The settings are saved whether or not a project was made. Rate and ratio keep three
    // decimals, so a ratio of 1.06667 comes back as 1.067.
    std::snprintf(text, sizeof text, "%d", v.width);
    nPlatformHooks::SavePrefString(L"Config", L"PageWidth", W(text));
    std::snprintf(text, sizeof text, "%d", v.height);
    nPlatformHooks::SavePrefString(L"Config", L"PageHeight", W(text));
    std::snprintf(text, sizeof text, "%.3f", v.frameRate);
    nPlatformHooks::SavePrefString(L"Config", L"FrameRate", W(text));
    std::snprintf(text, sizeof text, "%.3f", v.ratio);
    nPlatformHooks::SavePrefString(L"Config", L"Ratio", W(text));
    std::snprintf(text, sizeof text, "%d", v.field);
    nPlatformHooks::SavePrefString(L"Config", L"Field", W(text));
    nPlatformHooks::SavePrefString(L"Config", L"Template", Template());
    AICloseReq(req);
}

int AINewPFonc(HReq* req, int message, void* data)
{
    cNewProjectValues& v = NewProjectValues();
    switch (message) {
    case kAIMsgOpened:
        sgReq = req;
        break;
    case kAIMsgAskClose:
        // The position has to be read while the panel still exists, as the handle is dropped next.
        AIGetReqPos(req, &sgX, &sgY);
        sgReq = nullptr;
        break;
    case kAIMsgValidateText:
        if (auto* t = static_cast<AITextMsg*>(data)) {
            if (t->id == kWidth || t->id == kHeight)
                AITextFilterIntegerPositif(t->text);
            else if (t->id == kRatio || t->id == kRate)
                AITextFilterReelPositif(t->text);
        }
        break;
    case kAIMsgGadgetDown:
        if (auto const* g = static_cast<AIGadgetMsg const*>(data)) {
            if (g->id == kPreset)
                PresetPopup(req);
            else if (g->id == kField)
                FieldPopup(req);
            else if (g->id == kTemplate)
                TemplatePopup(req);
        }
        break;
    case kAIMsgGadgetUp:
        if (auto const* g = static_cast<AIGadgetMsg const*>(data)) {
            switch (g->id) {
            case kWidth:
                // Parsing as a double lets a number too large for an int reach the bound instead
                // of overflowing. The bounded value is then written back, so typing 0 shows 1.
                v.width = BoundPageSide(AIGetTextButton(req, kWidth).ToDouble());
                AISetTextButtonEx(req, kWidth, "%d", v.width);
                break;
            case kHeight:
                v.height = BoundPageSide(AIGetTextButton(req, kHeight).ToDouble());
                AISetTextButtonEx(req, kHeight, "%d", v.height);
                break;
            case kRatio:
                v.ratio = BoundPageRatio(AIGetTextButton(req, kRatio).ToDouble());
                AISetTextButtonEx(req, kRatio, "%.3f", v.ratio);
                break;
            case kRate:
                v.frameRate = nFrameRate::Checked(AIGetTextButton(req, kRate).ToDouble(), v.frameRate);
                AISetTextButtonEx(req, kRate, "%.3f", v.frameRate);
                break;
            case kCreate:
                GereNewProjectOK(req);
                // Returns at once because creation has closed the panel; the relabelling below
                // would otherwise use it afterwards.
                return 1;
            default:
                break;
            }
            if (g->id >= kWidth && g->id <= kRateStep)
                RelabelPreset(req);
        }
        break;
    case kAIMsgMiniSlider:
        if (auto const* g = static_cast<AIGadgetMsg const*>(data)) {
            if (g->id == kWidthStep) {
                // The sum is made in double so that a large step cannot overflow an int before it
                // is bounded.
                v.width = BoundPageSide(double(v.width) + g->step);
                AISetTextButtonEx(req, kWidth, "%d", v.width);
            } else if (g->id == kHeightStep) {
                v.height = BoundPageSide(double(v.height) + g->step);
                AISetTextButtonEx(req, kHeight, "%d", v.height);
            } else if (g->id == kRatioStep) {
                // One step is 0.01, within a narrower range than typing allows: from a typed 4.0,
                // a step up lands on 3.0.
                v.ratio = std::clamp(v.ratio + g->step / 100.0, 0.45, 3.0);
                AISetTextButtonEx(req, kRatio, "%.3f", v.ratio);
            } else if (g->id == kRateStep) {
                // One step is a whole frame per second, so 29.97 goes to 30.97.
                v.frameRate = std::clamp(v.frameRate + g->step, 0.01, 200.0);
                AISetTextButtonEx(req, kRate, "%.3f", v.frameRate);
            }
        }
        break;
    default:
        break;
    }
    return 1;
}

void LoadNewProjectPrefs()
{
    AIReqDefaultPos(&sgX, &sgY, 185, 234);
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%d", sgX);
    // The default position doubles as the fallback text. W converts it before the call begins,
    // which lets the same buffer receive the result.
    nPlatformHooks::LoadPrefString(L"NewProject", L"WIN_X", buffer, W(buffer), sizeof buffer);
    sgX = TextInt(buffer);
    std::snprintf(buffer, sizeof buffer, "%d", sgY);
    nPlatformHooks::LoadPrefString(L"NewProject", L"WIN_Y", buffer, W(buffer), sizeof buffer);
    sgY = TextInt(buffer);
    // Fitting comes after both coordinates are loaded and before the panel may be reopened below,
    // since opening uses them.
    AIFitStoredPos(&sgX, &sgY, 185, 234, 0);
    nPlatformHooks::LoadPrefString(L"NewProject", L"Display", buffer, L"OFF", sizeof buffer);
    if (strcasecmp(buffer, "ON") == 0)
        OpenNewProjectMenu();
}

void SaveNewProjectPrefs()
{
    // Noted before closing, because the close handler clears sgReq. That handler also refreshes
    // sgX and sgY, so the position is written only afterwards.
    bool const open = sgReq != nullptr;
    if (sgReq)
        AICloseReq(sgReq);
    nPlatformHooks::SavePrefString(L"NewProject", L"Display", open ? L"ON" : L"OFF");
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d", sgX);
    nPlatformHooks::SavePrefString(L"NewProject", L"WIN_X", W(buffer));
    std::snprintf(buffer, sizeof buffer, "%d", sgY);
    nPlatformHooks::SavePrefString(L"NewProject", L"WIN_Y", W(buffer));
    nPlatformHooks::SavePrefString(L"Config", L"Template", Template());
}
