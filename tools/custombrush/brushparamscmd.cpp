/*
 * Works through a command text in one loop, pairing each word with the one after it and choosing a
 * branch by a comparison that ignores case. Branches write to the tool's fields and, where a
 * setting has a gadget, to the open panel. Those that alter the brush's shape only count
 * themselves, and ApplyChangeOr runs once behind the loop with the shape recorded before the first
 * word. A branch that needs further values reads them itself through CmdNext, which moves the
 * shared text position on.
 */
#include "tools/custombrush/brushparamscmd.h"

#include "core/clocale.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "project/himage.h"
#include "requester/aibuttoncalls.h"
#include "requester/aitextbutton.h"
#include "tools/custombrush/applychange.h"
#include "tools/custombrush/brushchoice.h"
#include "tools/custombrush/brushhandle.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/brushpanel.h"
#include "tools/custombrush/brushparams.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/drawmodes.h"
#include "tools/penconnection.h"
#include "tools/scriptreply.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <strings.h>

namespace {

// Size of each word buffer, and the limit passed to ParseToolCMD.
constexpr int kCmdWordSize = 4096;

std::string CmdConnectionName(int code)
{
    // The name is copied into the returned string before this buffer goes out of scope.
    char b[128];
    return GetTConnectionName(code, b, sizeof b);
}

// Shows a number in a panel field and does nothing while no panel is open. The value is a double,
// so the format must hold one floating-point conversion such as "%.2f".
void CmdSetText(HReq* panel, int id, char const* format, double value)
{
    if (panel)
        AISetTextButton(panel, id, cWString(ScriptFormat(format, value).c_str(), cWString::eDefault));
}

// The mode of an animation name (localised or keyword, any case); -1 for none.
int CmdAnimMode(char const* value)
{
    // The position in this table is the mode number stored in Anim, so entries must keep their
    // order: "LOOP" matches the fourth and gives 3. The text numbers follow no such order.
    static constexpr struct {
        int text;
        char const* word;
    } kModes[] = {{23611, "none"},   {23612, "once"},    {23619, "start&once"},
                  {23614, "loop"},   {23613, "ping-pong"}, {23615, "random"},
                  {23616, "pressure"}, {23617, "speed"}, {23618, "direction"}};
    // A word given without a value selects no mode.
    if (!value[0])
        return -1;
    for (int i = 0; i < int(std::size(kModes)); ++i) {
        if (strcasecmp(value, GetLocalString(kModes[i].text)) == 0 || strcasecmp(value, kModes[i].word) == 0)
            return i;
    }
    return -1;
}

// Reads the next word into word (empty at the end of the text) and moves p on.
void CmdNext(char const*& p, std::string& word)
{
    // The string must already be kCmdWordSize long, because ParseToolCMD writes straight into its
    // storage. Its size never changes, so the word is read through c_str() up to the first zero.
    // When nothing is left, p stays where it is.
    word[0] = 0;
    if (char const* after = ParseToolCMD(p, word.data(), kCmdWordSize))
        p = after;
}

} // namespace

int CustomBrushToolCMD(NewTool* tool, char const* command, char* replyText, int replySize)
{
    cScriptReply reply(replyText, replySize);
    Custombrush16Tool* t = AsCustombrush(tool);
    if (!t || !command)
        return 1;
    char const* p = command;
    // isspace is undefined for negative values, hence the cast for bytes above 127. A command of
    // blanks alone ends here and skips the loop.
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    // Counts shape words rather than real differences: setting the width it already has still
    // leads to a rebuild.
    int changes = 0;
    // The shape the brush has, back when the one the words ask for is refused.
    cBrushShape const before = BrushShapeOf(t);
    std::string word(kCmdWordSize, '\0'), value(kCmdWordSize, '\0'), more(kCmdWordSize, '\0');
    while (*p) {
        word[0] = 0;
        char const* next = ParseToolCMD(p, word.data(), kCmdWordSize);
        if (!next)
            break;
        p = next;
        // The value is taken before the word is looked at, so an unknown word is skipped together
        // with its value: "foo 3 width 64" still sets the width.
        CmdNext(p, value);
        char const* k = word.c_str();
        char const* v = value.c_str();
        HReq* panel = t->PanelReq;
        if (strcasecmp(k, "reset") == 0) {
            if (tool->ResetParam)
                tool->ResetParam(tool);
        } else if (strcasecmp(k, "optimizesource") == 0) {
            CB_OptimizeSourceBrush();
        } else if (strcasecmp(k, "preload") == 0) {
            PreloadSource(t);
        } else if (strcasecmp(k, "mode") == 0) {
            // The old name is fetched and put into the reply before the mode changes; the other
            // replies keep this order too.
            char const* mode = ToolGetDrawModeNameI18N(tool);
            reply.Add(ScriptFormat("mode \"%s\" ", mode ? mode : ""));
            ToolCMDDrawMode(tool, v);
        } else if (strcasecmp(k, "position") == 0) {
            if (t->ChangedBrush && t->Brush)
                cb_FlushImage(t->Brush);
            if (!t->Brush && !t->ChangedBrush) {
                reply.Add("position 0 ");
            } else {
                reply.Add(ScriptFormat("position %d ", t->CurrentImage));
                // Counting at least one image keeps the upper bound from falling below 0, which
                // clamp does not allow. With 5 images "position 9" selects index 4.
                const int n = std::max(CustomBrushImageCount(t), 1);
                t->ChangeImage(std::clamp(TextInt(v), 0, n - 1));
            }
        } else if (strcasecmp(k, "width") == 0) {
            reply.Add(ScriptFormat("width %d ", t->Width));
            // A missing value reads as 0 and so gives a width of 1; the height works alike.
            t->Width = std::max(TextInt(v), 1);
            ++changes;
        } else if (strcasecmp(k, "height") == 0) {
            reply.Add(ScriptFormat("height %d ", t->Height));
            t->Height = std::max(TextInt(v), 1);
            ++changes;
        } else if (strcasecmp(k, "step") == 0) {
            // The product tells both fields in one number: 0 while stepping is off, otherwise
            // StepVal.
            reply.Add(ScriptFormat("step %f ", t->StepOn * t->StepVal));
            const double s = TextReal(v);
            if (s == 0) {
                // Only the switch is cleared; StepVal keeps its number for when stepping is turned
                // on again.
                t->StepOn = 0;
                if (panel)
                    AIChangeCheckBox(panel, 40, 0);
            } else {
                t->StepOn = 1;
                t->StepVal = std::max(s, 0.0);
                CmdSetText(panel, 41, "%.2f", t->StepVal);
                if (panel)
                    AIChangeCheckBox(panel, 40, 1);
            }
            // Follows both branches, since the step depends on StepOn as well as on StepVal.
            CustombrushUpdateStep(t);
        } else if (strcasecmp(k, "opacity") == 0) {
            reply.Add(ScriptFormat("opacity %f ", t->Opacity));
            // "opacity 0" gives 1, and so does a missing value; size has the same limits.
            t->Opacity = std::clamp(TextReal(v), 1.0, 100.0);
            CmdSetText(panel, 35, "%.02f", t->Opacity);
        } else if (strcasecmp(k, "size") == 0) {
            reply.Add(ScriptFormat("size %f ", t->Size));
            t->Size = std::clamp(TextReal(v), 1.0, 100.0);
            CmdSetText(panel, 80, "%.02f", t->Size);
        } else if (strcasecmp(k, "jitter") == 0) {
            reply.Add(ScriptFormat("jitter %f ", t->Jitter));
            t->Jitter = std::max(TextReal(v), 0.0);
            CmdSetText(panel, 90, "%.02f", t->Jitter);
        } else if (strcasecmp(k, "angle") == 0) {
            reply.Add(ScriptFormat("angle %f ", t->Angle));
            t->Angle = TextReal(v);
            CmdSetText(panel, 84, "%.02f", t->Angle);
        } else if (strcasecmp(k, "stamp") == 0) {
            reply.Add(ScriptFormat("stamp %d ", t->Stamp));
            // The mode is changed through ChangeStampMode rather than by writing the field.
            ChangeStampMode(t, TextInt(v));
        } else if (strcasecmp(k, "handle") == 0) {
            // The second number is read before the record is tested. Without a record it would
            // otherwise be taken for the next command word.
            CmdNext(p, more);
            // The handle is set on the record this call returns, and its own panel is redrawn, not
            // the panel of t.
            Custombrush16Tool* record = GetCustombrushRecord();
            reply.Add(ScriptFormat("handle %d %d ", record ? record->CenterX : 0, record ? record->CenterY : 0));
            if (record) {
                // Converting a double outside the int range is undefined, so it is limited first:
                // 3000000000 becomes 2147483647. The cast then cuts decimals, 12.7 to 12.
                record->CenterX = int(std::clamp(TextReal(v), -2147483648.0, 2147483647.0));
                record->CenterY = int(std::clamp(TextReal(more.c_str()), -2147483648.0, 2147483647.0));
                record->Handle = kCBHandleCustom;
                if (record->PanelReq)
                    RedrawHandleName(record->PanelReq, kCBHandleCustom);
            }
        } else if (strcasecmp(k, "rotate") == 0) {
            reply.Add(ScriptFormat("rotate %f ", t->Rotation));
            t->Rotation = TextReal(v);
            ++changes;
        } else if (strcasecmp(k, "flip_x") == 0) {
            reply.Add(ScriptFormat("flip_x %d ", t->FlipX));
            // Any nonzero number is stored as 1, so "flip_x -3" sets the flag; the other on/off
            // words do the same.
            t->FlipX = TextInt(v) != 0;
            ++changes;
        } else if (strcasecmp(k, "flip_y") == 0) {
            reply.Add(ScriptFormat("flip_y %d ", t->FlipY));
            t->FlipY = TextInt(v) != 0;
            ++changes;
        } else if (strcasecmp(k, "optimize") == 0) {
            reply.Add(ScriptFormat("optimize %d ", t->Optimize));
            t->Optimize = TextInt(v) != 0;
            ++changes;
        } else if (strcasecmp(k, "opaque") == 0) {
            reply.Add(ScriptFormat("opaque %d ", t->Opaque));
            t->Opaque = TextInt(v) != 0;
            ++changes;
        } else if (strcasecmp(k, "border") == 0) {
            reply.Add(ScriptFormat("border %d ", t->Border));
            t->Border = std::clamp(TextInt(v), 0, 100);
            ++changes;
        } else if (strcasecmp(k, "border_color") == 0) {
            // Three values are needed at once: v holds red, this string green and more holds blue.
            std::string green(kCmdWordSize, '\0');
            CmdNext(p, green);
            CmdNext(p, more);
            const Pixel c = t->BorderColor;
            reply.Add(ScriptFormat("border_color %d %d %d ", int(nPixel::Red(c)), int(nPixel::Green(c)),
                             int(nPixel::Blue(c))));
            // The alpha of the old colour is kept, and each component wraps to eight bits: 256
            // becomes 0.
            t->BorderColor = nPixel::Make(nPixel::Alpha(c), unsigned(TextInt(v)) & 0xff,
                                          unsigned(TextInt(green.c_str())) & 0xff, unsigned(TextInt(more.c_str())) & 0xff);
            ++changes;
        } else if (strcasecmp(k, "dry") == 0) {
            reply.Add(ScriptFormat("dry %d ", t->Dry));
            t->Dry = TextInt(v) != 0;
            AIChangeCheckBox(panel, 65, t->Dry);
        } else if (strcasecmp(k, "subpixel") == 0) {
            reply.Add(ScriptFormat("subpixel %d ", int(t->SubPixel)));
            t->SubPixel = TextInt(v) != 0;
            AIChangeCheckBox(panel, 66, t->SubPixel);
        } else if (strcasecmp(k, "con_opacity") == 0) {
            reply.Add("con_opacity " + CmdConnectionName(t->C_OPACITY) + " ");
            // Connections are named in the text and stored as codes, so the reply turns the old
            // code into a name and the value is turned into a code.
            t->C_OPACITY = MakeTConnection(v);
            SetTConnectionButton(panel, 38, t->C_OPACITY);
        } else if (strcasecmp(k, "con_size") == 0) {
            reply.Add("con_size " + CmdConnectionName(t->C_SIZE) + " ");
            t->C_SIZE = MakeTConnection(v);
            SetTConnectionButton(panel, 83, t->C_SIZE);
        } else if (strcasecmp(k, "con_jitter") == 0) {
            reply.Add("con_jitter " + CmdConnectionName(t->C_JITTER) + " ");
            t->C_JITTER = MakeTConnection(v);
            SetTConnectionButton(panel, 93, t->C_JITTER);
        } else if (strcasecmp(k, "con_angle") == 0) {
            reply.Add("con_angle " + CmdConnectionName(t->C_ANGLE) + " ");
            t->C_ANGLE = MakeTConnection(v);
            SetTConnectionButton(panel, 87, t->C_ANGLE);
        } else if (strcasecmp(k, "anim") == 0) {
            reply.Add("anim " + std::string(GetAnimModeName(t->Anim)) + " ");
            const int mode = CmdAnimMode(v);
            // An unknown name leaves the mode alone; the button is then redrawn with the name it
            // already showed.
            if (mode >= 0)
                t->Anim = mode;
            if (panel)
                AISetButtonName(panel, 45, 1, "%s", GetAnimModeName(t->Anim));
        }
    }
    if (changes > 0)
        ApplyChangeOr(&HImage.ToolCtx, before);
    return 1;
}
