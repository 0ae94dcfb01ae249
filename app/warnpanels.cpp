#include "app/warnpanels.h"

#include "app/mainprefs.h"
#include "app/warningpanel.h"
#include "core/fastwarn.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "platform/eventloop.h"
#include "platform/headless.h"
#include "project/himage.h"
#include "projectfile/replacequestion.h"

#include <cstdio>
#include <string>

namespace {

// Panels are drawn and run by the interface thread only.
bool CanShowPanel()
{
    return HImage.screen && IsEventThread();
}

// A notice: in the warning panel once the interface can show one, before that
// on standard error.
void NoticeWithPanel(char const* text)
{
    if (!CanShowPanel() || PlatformHeadless()) {
        std::fprintf(stderr, "%s\n", text ? text : ""); // its bytes as they are: a file's name may be no UTF-8
        std::fflush(stderr);
    }
    if (CanShowPanel())
        OpenWarningPanel(text ? text : "", nullptr, nullptr);
}

} // namespace

int WarnWithPanel(char const* text)
{
    if (!CanShowPanel()) {
        FastWarn(text);
        return -1;
    }
    if (PlatformHeadless())
        WarnToStderr(text);
    return OpenWarningPanel(text ? text : "", nullptr, nullptr);
}

bool AskWithPanel(char const* text, char const* first, char const* second)
{
    if (!first)
        first = GetLocalString(1001);
    if (!second)
        second = GetLocalString(1002);
    // Without a display, or before there is a screen to ask on, the question
    // is told on standard error as well.
    if (PlatformHeadless() || !CanShowPanel()) {
        WarnToStderr(text);
        std::string answers = std::string("[") + first + "] [" + second + "]";
        WarnToStderr(answers.c_str());
    }
    return CanShowPanel() && OpenWarningPanel(text, first, second) == 1;
}

void InstallWarnHooks()
{
    cWarnHooks hooks;
    hooks.warn = WarnWithPanel;
    hooks.demande = AskWithPanel;
    hooks.fastWarn = NoticeWithPanel;
    hooks.zorro = [](char const* name) { return ReplaceFileQuestion(name, NoZorro != 0); };
    SetWarnHooks(hooks);
}
