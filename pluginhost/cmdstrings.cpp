// Texts that scripts keep: user strings in the current configuration file,
// project strings in the current project's own settings. A text comes back as
// it was stored, its tabs and line ends included (the file escapes them).
#include "core/fileconfig.h"
#include "core/limits.h"
#include "core/mbstring.h"
#include "pluginhost/hosthooks.h"
#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxcommands.h"
#include "pluginhost/rexxmsg.h"
#include "project/multiproject.h"

namespace {

// Each array has one byte more than the longest argument, for the terminator. Read passes sizeof
// of each array, so the limits follow these declarations.
struct StringArguments {
    char section[nLimits::kStringArgumentBytes + 1];
    char key[nLimits::kStringArgumentBytes + 1];
    char value[nLimits::kStringArgumentBytes + 1];
};

// Splits the line in order: first word, second word, then all that is left. The value may
// therefore hold blanks: "prefs title My page" gives section prefs, key title and value "My page".
// The read commands use that rest as their default, the write commands as the text to store.
void Read(char* p, StringArguments& a)
{
    p = RexxReadWord(p, a.section, sizeof a.section);
    p = RexxReadWord(p, a.key, sizeof a.key);
    RexxReadRest(p, a.value, sizeof a.value);
}

cWString Wide(char const* text)
{
    return cWString(text, cWString::eUTF8);
}

// Null when no project is current, so callers must test the result before using it.
cFileConfig* ProjectSettings()
{
    cMultiProject* project = cMultiProject::Current();
    return project ? project->mProjectSettings : nullptr;
}

} // namespace

int CMDreaduserstring(RexxMsg* msg, char* arguments)
{
    StringArguments a;
    Read(arguments, a);
    // The named UTF-8 copy keeps the bytes behind Chars() alive until the reply has been sent.
    cMBString const value(nHost::LoadPrefString(Wide(a.section), Wide(a.key), Wide(a.value)), cWString::eUTF8);
    replyRexxCmd(msg, 0, value.Chars());
    return 0;
}

int CMDwriteuserstring(RexxMsg* msg, char* arguments)
{
    StringArguments a;
    Read(arguments, a);
    nHost::SavePrefString(Wide(a.section), Wide(a.key), Wide(a.value));
    replyRexxCmd(msg, 0, nullptr);
    return 0;
}

int CMDreadprojectstring(RexxMsg* msg, char* arguments)
{
    StringArguments a;
    Read(arguments, a);
    cFileConfig* settings = ProjectSettings();
    if (!settings) {
        // With no project settings to look in, the script gets its own default back, as the bytes
        // it sent.
        replyRexxCmd(msg, 0, a.value);
        return 0;
    }
    cMBString const value(settings->Get(Wide(a.section), Wide(a.key), Wide(a.value)), cWString::eUTF8);
    replyRexxCmd(msg, 0, value.Chars());
    return 0;
}

int CMDwriteprojectstring(RexxMsg* msg, char* arguments)
{
    StringArguments a;
    Read(arguments, a);
    // Without project settings the text is dropped, and the reply is the same as after a write.
    if (cFileConfig* settings = ProjectSettings())
        settings->Set(Wide(a.section), Wide(a.key), Wide(a.value));
    replyRexxCmd(msg, 0, nullptr);
    return 0;
}
