// The Interface page of the settings requester: the colour scheme role by
// role, the built-in schemes, the painting pointer, the file browser and four
// switches.
#include "app/cursorshape.h"
#include "app/mainprefs.h"
#include "app/screenbuffer.h"
#include "app/settingspages.h"
#include "app/settingspanel.h"
#include "core/localstring.h"
#include "core/wstring.h"
#include "platform/hostname.h"
#include "projectfile/filebrowsercalls.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiguicolor.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/hreq.h"
#include "requester/magnetreq.h"
#include "requester/pickcolor.h"
#include "requester/popup.h"
#include "requester/poptool.h"

#include <initializer_list>
#include <utility>

int ColorS = 0;
// Index into kRoles. It outlives the requester, so the page opens again on the role edited last.
int ColorT = 0;

namespace {

// The roles the page offers, by index, with the text that names them.
struct cRole {
    // A pointer to member, so one table serves whichever cAIGUIColor object it is applied to.
    Pixel cAIGUIColor::*member;
    int text;
};

// The index in this table is both ColorT and the popup id. The rows do not follow the text numbers
// throughout: index 33 has text 60183, 34 has 60186 and 37 has 60184.
cRole const kRoles[] = {
    {&cAIGUIColor::mDesktopBackground, 60150},
    {&cAIGUIColor::mReqOutlineOut, 60151},
    {&cAIGUIColor::mReqOutlineInLight, 60152},
    {&cAIGUIColor::mReqOutlineInDark, 60153},
    {&cAIGUIColor::mReqBackground, 60154},
    {&cAIGUIColor::mReqDragBar, 60155},
    {&cAIGUIColor::mReqDragBarSelected, 60156},
    {&cAIGUIColor::mReqTitle, 60157},
    {&cAIGUIColor::mReqSystem1, 60158},
    {&cAIGUIColor::mReqSystem2, 60159},
    {&cAIGUIColor::mGadgetTextInside, 60160},
    {&cAIGUIColor::mGadgetTextOutside, 60161},
    {&cAIGUIColor::mGadgetTextSelectable, 60162},
    {&cAIGUIColor::mGadgetTextBackground, 60163},
    {&cAIGUIColor::mGadgetDefault, 60164},
    {&cAIGUIColor::mGadgetDefaultSelected, 60165},
    {&cAIGUIColor::mGadgetDefaultInvert, 60166},
    {&cAIGUIColor::mGadgetAction, 60167},
    {&cAIGUIColor::mGadgetActionSelected, 60168},
    {&cAIGUIColor::mGadgetDialog, 60169},
    {&cAIGUIColor::mGadgetDialogSelected, 60170},
    {&cAIGUIColor::mGadgetDrag, 60171},
    {&cAIGUIColor::mGadgetDragSelected, 60172},
    {&cAIGUIColor::mGadgetStat, 60173},
    {&cAIGUIColor::mGadgetStatSelected, 60174},
    {&cAIGUIColor::mGadgetSlider, 60175},
    {&cAIGUIColor::mGadgetSliderSelected, 60176},
    {&cAIGUIColor::mGadgetTabs, 60177},
    {&cAIGUIColor::mGadgetTabsSelected, 60178},
    {&cAIGUIColor::mGadgetTabsOver, 60179},
    {&cAIGUIColor::mGadgetTabsText, 60180},
    {&cAIGUIColor::mGadgetTabsTextSelected, 60181},
    {&cAIGUIColor::mGadgetSeparatorDark, 60182},
    {&cAIGUIColor::mGadgetSeparatorLight, 60183},
    {&cAIGUIColor::mGadgetElementDefault, 60186},
    {&cAIGUIColor::mGadgetElementCurrent, 60187},
    {&cAIGUIColor::mGadgetElementBehavior, 60188},
    {&cAIGUIColor::mMenuShortcut, 60184},
    {&cAIGUIColor::mZoomBackground, 60185},
};
constexpr int kRoleCount = int(sizeof kRoles / sizeof kRoles[0]);

cWString Local(int id)
{
    return cWString(GetLocalString(id), cWString::eDefault);
}

bool ValidRole(int index)
{
    return index >= 0 && index < kRoleCount;
}

// Gives a reference into the scheme in use, so assigning to it changes the interface colour
// directly. The index is not checked here; callers test ValidRole first.
Pixel& RoleColour(int index)
{
    return AIGUIColor()->*kRoles[index].member;
}

void ChangeColorTName(HReq* req, int index)
{
    if (ValidRole(index))
        AISetButtonName(req, kInterfaceRole, 1, Local(kRoles[index].text));
}

// Finds the scheme's name by comparing the current colours with freshly built copies of the three
// built-in schemes, and sets ColorS to match. No name is stored anywhere: changing a single role
// of a built-in scheme is enough to turn it into the custom one, and changing it back restores the
// name.
void ChangeColorLookName(HReq* req)
{
    cAIGUIColor defaults, ivra, pellux;
    defaults.ResetToVLMA();
    ivra.ResetToIvra();
    pellux.ResetToPellux();
    cAIGUIColor const& current = *AIGUIColor();
    cWString name;
    if (current == defaults) {
        ColorS = 1;
        name = Local(21214);
    } else if (current == ivra) {
        ColorS = 3;
        name = L"Ivra";
    } else if (current == pellux) {
        ColorS = 2;
        name = Local(21216);
    } else {
        ColorS = 0;
        name = Local(21215);
    }
    AISetButtonName(req, kInterfaceScheme, 1, name);
}

// Brings the swatch and the scheme name in line with the colours. Both belong together, since a
// changed role can also change which scheme the colours match.
void RedrawColor(HReq* req)
{
    if (ValidRole(ColorT))
        AISetButtonColor(req, kInterfaceSwatch, RoleColour(ColorT), 0);
    ChangeColorLookName(req);
}

void ChangePCursorName(HReq* req, int kind)
{
    // Indexed by the pointer kind, 0 to 6. Another kind leaves the button's text as it was.
    static int const kTexts[] = {21227, 21228, 21229, 21230, 21245, 21246, 21247};
    if (kind >= 0 && kind < 7)
        AISetButtonName(req, kInterfacePointer, 1, Local(kTexts[kind]));
}

void ShowBrowserMode(HReq* req)
{
    AISetButtonName(req, kInterfaceBrowser, 1,
                    FileBrowser_GetMode() == 0 ? Local(21235) : cWString(GetHostSmallName(), cWString::eDefault));
}


// The colours are shared by all requesters, so redrawing the settings alone would leave the rest
// in the old ones.
void RedrawEverything()
{
    HReq::RedrawAll();
    InvalidScreenBuffer();
}

// A popup of fixed lines with the line of id `ticked` marked and under the
// pointer; the chosen id or -1.
int Choose(std::initializer_list<std::pair<cWString, int>> lines, int ticked)
{
    PopTool pop;
    // AIOpenPopupEx gets a position here, not an id, so the lines are counted along. When no line
    // has the ticked id, the popup starts on the first one.
    int initial = 0, i = 0;
    for (auto const& [text, id] : lines) {
        if (id == ticked)
            initial = i;
        pop.AddLine(text, id, (id == ticked ? kPopChecked : 0) | kPopNotPath, nullptr);
        ++i;
    }
    return AIOpenPopupEx(pop.GetPop(), initial, 0);
}

void ChooseRole(HReq* req)
{
    PopTool pop;
    // Walks the text numbers in order, so the popup lists the roles by text while each line
    // carries its table index. Text 60184 therefore comes right after 60183, although its index is
    // 37 and not 34.
    for (int text = 60150; text <= 60188; ++text)
        for (int i = 0; i < kRoleCount; ++i)
            if (kRoles[i].text == text)
                pop.AddLine(Local(text), i, kPopNotPath, nullptr);
    int const chosen = AIOpenPopupEx(pop.GetPop(), 0, 0);
    // A popup closed without a choice keeps the former role; name and swatch are then simply shown
    // again.
    if (ValidRole(chosen))
        ColorT = chosen;
    ChangeColorTName(req, ColorT);
    RedrawColor(req);
}

void PickRoleColour(HReq* req)
{
    if (!ValidRole(ColorT))
        return;
    cPickSwatch context{req, kInterfaceSwatch, 0, RoleColour(ColorT)};
    // The scheme takes the new colour only when the picker answers true. The redraw below runs
    // either way and sets the swatch from the scheme, whatever the picker showed in it meanwhile.
    if (AIPickColor(FPickSwatch, &context))
        RoleColour(ColorT) = context.colour;
    RedrawColor(req);
}

void ChooseScheme(HReq* req)
{
    // Refreshes ColorS first, because the popup ticks the line with that id. For Ivra it is 3,
    // which no line has, so nothing is ticked.
    ChangeColorLookName(req);
    int const chosen = Choose({{Local(21215), 0}, {Local(21214), 1}, {Local(21216), 2}}, ColorS);
    if (chosen < 0 || chosen > 2)
        return;
    // Choosing 0 changes no colour, and the value set here is provisional: ChangeColorLookName
    // below works it out again. Choosing custom while the default colours are in use thus ends
    // with ColorS back at 1.
    ColorS = chosen;
    if (chosen == 1)
        AIGUIColor()->ResetToVLMA();
    else if (chosen == 2)
        AIGUIColor()->ResetToPellux();
    RedrawEverything();
    ChangeColorLookName(req);
    RedrawColor(req);
}

void ChoosePointer(HReq* req)
{
    // Offers kinds 0 to 2, although ChangePCursorName can name 3 to 6 as well. With MousePatch at
    // 5 no line is ticked, and closing the popup without a choice keeps 5.
    int const chosen = Choose({{Local(21227), 0}, {Local(21228), 1}, {Local(21229), 2}}, MousePatch);
    if (chosen >= 0 && chosen <= 2)
        MousePatch = chosen;
    ChangePCursorName(req, MousePatch);
    ChangeCursorShape(MousePatch);
}

void ChooseBrowser(HReq* req)
{
    int const chosen = Choose({{Local(21235), 0}, {cWString(GetHostSmallName(), cWString::eDefault), 1}},
                              FileBrowser_GetMode());
    if (chosen == 0 || chosen == 1)
        FileBrowser_SetMode(chosen);
    ShowBrowserMode(req);
}

// Works only for a value of 0 or 1: a 2 would become -1. The setting changes at once, before OK,
// and Restore undoes it on Cancel.
void Toggle(HReq* req, int id, int& value)
{
    value = 1 - value;
    AIChangeCheckBox(req, id, value);
}

void Label(HReq* req, int id, int x, int y, int width, int text)
{
    AIAddFlatButton(req, id, x, y, width, 0, cWString());
    AISetButtonName(req, id, 1, Local(text));
}

// The value is passed by copy and only sets the first state of the box; later clicks reach the
// variable through Toggle.
void Switch(HReq* req, int id, int y, int text, int help, int value)
{
    AIAddCheckBox(req, id, 120, y, cWString(), value);
    AISetButtonName(req, id, 8, Local(text));
    AISetButtonInfo(req, id, Local(help));
}

} // namespace

void OpenInterfaceSettings(HReq* req)
{
    Label(req, 4000, 7, 31, 100, 21200);
    AIAddPopupButton(req, kInterfaceRole, 120, 31, 200, 0, cWString());
    // Sets a name on a gadget, so it has to follow the call that adds the gadget. The same order
    // holds for the pointer and browser buttons below.
    ChangeColorTName(req, ColorT);
    AISetButtonInfo(req, kInterfaceRole, Local(21250));
    AIAddCheckBox(req, kInterfaceSwatch, 324, 31, cWString(), 0);
    AISetButtonInfo(req, kInterfaceSwatch, Local(21252));
    AIAddPopupButton(req, kInterfaceScheme, 120, 51, 100, 0, cWString());
    AISetButtonInfo(req, kInterfaceScheme, Local(21251));
    Label(req, 4050, 221, 51, 180, 21221);
    AIAddActionButton(req, kInterfaceApply, 120, 71, 48, 0, Local(21222));
    AISetButtonInfo(req, kInterfaceApply, Local(21253));
    AIAddActionButton(req, kInterfaceDefault, 172, 71, 48, 0, Local(21223));
    AISetButtonInfo(req, kInterfaceDefault, Local(21254));
    AIAddHSeparator(req, 4006, 1, 93, 428, nullptr);
    Label(req, 4007, 7, 101, 100, 21224);
    AIAddPopupButton(req, kInterfacePointer, 120, 101, 100, 0, cWString());
    ChangePCursorName(req, MousePatch);
    AISetButtonInfo(req, kInterfacePointer, Local(21255));
    Label(req, 4051, 221, 101, 180, 21225);
    AIAddHSeparator(req, 4010, 1, 123, 428, nullptr);
    Label(req, 4011, 7, 131, 100, 21231);
    Switch(req, kInterfaceMagnet, 131, 21232, 21257, Magnet);
    AIAddHSeparator(req, 4014, 1, 151, 428, nullptr);
    Label(req, 4015, 7, 159, 100, 21234);
    AIAddPopupButton(req, kInterfaceBrowser, 120, 159, 200, 0, cWString());
    ShowBrowserMode(req);
    AISetButtonInfo(req, kInterfaceBrowser, Local(21259));
    Switch(req, kInterfaceNoZorro, 179, 21236, 21260, NoZorro);
    AIAddHSeparator(req, 4020, 1, 201, 428, nullptr);
    Label(req, 4040, 7, 209, 104, 21241);
    Switch(req, kInterfacePanelToFront, 209, 21242, 21265, PanelToFront);
    AIAddHSeparator(req, 4030, 1, 231, 428, nullptr);
    Label(req, 4042, 7, 239, 100, 21243);
    Switch(req, kInterfaceLayerIcon, 239, 21244, 21266, ShowLayerIcon);
    // Done last, when both the scheme button and the swatch exist. The swatch was added without a
    // colour and gets the one of role ColorT here.
    ChangeColorLookName(req);
    RedrawColor(req);
}

bool InterfaceSettingsMsg(HReq* req, int message, int id, void*)
{
    if (id < kSettingsInterfaceFirst || id >= kSettingsInterfaceFirst + 100)
        return false;
    // The four popup buttons open on the press; the swatch, the buttons and the switches act on
    // release.
    if (message == kAIMsgGadgetDown) {
        if (id == kInterfaceRole)
            ChooseRole(req);
        else if (id == kInterfaceScheme)
            ChooseScheme(req);
        else if (id == kInterfacePointer)
            ChoosePointer(req);
        else if (id == kInterfaceBrowser)
            ChooseBrowser(req);
        return true;
    }
    // Other messages for an id of this page are still answered with true, so that no further page
    // is asked.
    if (message != kAIMsgGadgetUp)
        return true;
    switch (id) {
    case kInterfaceSwatch:
        PickRoleColour(req);
        // The swatch is a colour, not a switch.
        AIChangeCheckBox(req, kInterfaceSwatch, 0);
        break;
    case kInterfaceApply:
        // Closing keeps the changes when Exit is 1. OK, Cancel and their keys write Exit again, so
        // this value counts only when the requester closes without them; Cancel after this button
        // still restores everything.
        Exit = 1;
        RedrawEverything();
        break;
    case kInterfaceDefault:
        // Takes back the effect of the apply button: closing without OK now restores the saved
        // values, which undoes this reset as well.
        Exit = 0;
        AIGUIColor()->ResetToVLMA();
        RedrawColor(req);
        // Only this requester is redrawn in the new colours; the others follow at the next full
        // redraw, which Closing does at the latest.
        req->RedrawBG();
        req->RedrawButtons();
        break;
    case kInterfaceMagnet:
        Toggle(req, id, Magnet);
        break;
    case kInterfaceNoZorro:
        Toggle(req, id, NoZorro);
        break;
    case kInterfacePanelToFront:
        Toggle(req, id, PanelToFront);
        break;
    case kInterfaceLayerIcon:
        Toggle(req, id, ShowLayerIcon);
        break;
    default:
        break;
    }
    return true;
}
