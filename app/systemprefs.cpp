/*
 * Carries the [System] settings between the configuration file and their holders: the two globals
 * here, the help bubble and the file browser. Choices are stored as words, so a word written by
 * the saving half must stay one that the loading half tells apart.
 */
#include "app/systemprefs.h"

#include "app/prefs.h"
#include "core/configtext.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "projectfile/filebrowsercalls.h"
#include "requester/helpbubble.h"

#include <cstdlib>
#include <strings.h>

int MaxSurface = 200000;
int FastBrush = 0;

namespace {

constexpr int kText = 255;

} // namespace

void LoadSystemPrefs()
{
    char text[kText];
    LoadPrefString(L"System", L"CustomBrush", text, L"200000", kText);
    MaxSurface = TextInt(text);

    // The mode in force is the default, so a missing key keeps it. Stored numbers are held to 0 to
    // 2: 7 becomes 2.
    LoadPrefString(L"System", L"Bulle", text, ConfigNumber(GetBulleMode()), kText);
    int mode = TextInt(text);
    ChangeBulleMode(mode < 0 ? 0 : mode > 2 ? 2 : mode);

    LoadPrefString(L"System", L"BrushMode", text, cWString(), kText);
    // Five letters are compared, in either case, so "Always" matches; "Custom", an empty value or
    // an unknown word gives 0.
    if (strncasecmp(text, "Never", 5) == 0)
        FastBrush = 2;
    else if (strncasecmp(text, "Alway", 5) == 0)
        FastBrush = 1;
    else
        FastBrush = 0;

    LoadPrefString(L"System", L"Browser", text, L"System", kText);
    FileBrowser_SetMode(strncasecmp(text, "System", 6) == 0 ? 0 : 1);
}

void SaveSystemPrefs()
{
    SavePrefString(L"System", L"CustomBrush", ConfigNumber(MaxSurface));
    SavePrefString(L"System", L"Bulle", ConfigNumber(GetBulleMode()));
    SavePrefString(L"System", L"Browser", FileBrowser_GetMode() == 0 ? L"System" : L"Custom");
    SavePrefString(L"System", L"BrushMode", FastBrush == 1 ? L"Always" : FastBrush == 2 ? L"Never" : L"Custom");
}
