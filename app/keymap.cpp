/*
 * Holds the one key map of the program and moves it between the default table, the preferences and
 * shortcut files. At start-up the defaults go in first and stored values are laid over them; at
 * shut-down the map is written out and emptied. Saving and loading both name keys through
 * KeyPrefKey, so what one writes the other finds. Loops over a map stop at the entry whose key is
 * null rather than counting. Action names are plain text here and are not checked against the
 * action table.
 */
#include "app/keymap.h"

#include "app/configprefs.h"
#include "app/keyboardpanel.h"
#include "app/keynames.h"
#include "app/keytable.h"
#include "app/prefs.h"
#include "core/configtext.h"
#include "core/limits.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/replacefile.h"
#include "core/savefailure.h"
#include "core/warn.h"

#include <array>
#include <map>
#include <string>
#include <strings.h>

// Keys are matched without case against the key list, so "ctrl D" binds the key listed as "Ctrl
// d". One action may sit on several keys: "Undo" is on "u", "ctrl z" and "Cmd Z". If a key stood
// here twice, the later line would win.
KeyDefault const VelmoraKeyDefault[] = {
    {"F1", "Help"},
    {"F2", "Drawing Mode 1"},
    {"F3", "Drawing Mode 2"},
    {"F4", "Drawing Mode 3"},
    {"F5", "Drawing Mode 4"},
    {"F6", "Drawing Mode 5"},
    {"F7", "Drawing Mode 6"},
    {"F8", "Drawing Mode 7"},
    {"F9", "Drawing Mode 8"},
    {"F10", "Drawing Mode 9"},
    {"F11", "ShowPage"},
    {"F12", "HideShowWindows"},
    {"ctrl F9", "Iconify"},
    {"up", "PrevLayer"},
    {"shift up", "PrevLayerSelection"},
    {"ctrl up", "LayerMoveUp"},
    {"down", "NextLayer"},
    {"shift down", "NextLayerSelection"},
    {"ctrl down", "LayerMoveDown"},
    {"ctrl shift down", "MoveColorCaseDown"},
    {"left", "LayerPrevImage"},
    {"shift left", "LayerPrevImageSelection"},
    {"ctrl left", "AnimBrushPrevImage"},
    {"right", "LayerNextImage"},
    {"shift right", "LayerNextImageSelection"},
    {"ctrl right", "AnimBrushNextImage"},
    {"home", "LayerFirstImage"},
    {"ctrl home", "FirstLayer"},
    {"end", "LayerLastImage"},
    {"ctrl end", "LastLayer"},
    {"Page Up", "LayerPrevKey"},
    {"Page Down", "LayerNextKey"},
    {"shift Page Down", "ZoomRotateSub15"},
    {"shift Page Up", "ZoomRotateAdd15"},
    {"Insert", "ZoomRotateReset"},
    {"a", "ZoomShake"},
    {"shift n", "NewProject"},
    {"shift w", "CloseProject"},
    {"shift b", "ToggleBackgroundMode"},
    {"ctrl c", "Copy"},
    {"ctrl v", "Paste"},
    {"ctrl x", "Cut"},
    {"ctrl a", "SelectAll"},
    {"del", "SelectDel"},
    {"shift del", "SelectDel"},
    {"shift Tab", "PrevProject"},
    {"Tab", "NextProject"},
    {"ctrl shift Tab", "PrevZoomWindows"},
    {"ctrl Tab", "NextZoomWindows"},
    {"Backspace", "Clear"},
    {"shift Backspace", "SelectClear"},
    {"ctrl e", "PreviousTool"},
    {"shift a", "ToggleToolPanel"},
    {"e", "NextTool"},
    {"b", "ToggleCutBrush"},
    {"c", "ShapeCircle"},
    {"shift d", "OpenSettingsPanel"},
    {"d", "ShapeFreeHandLine"},
    {"f", "ShapeFlood"},
    {"shift f", "GoImage"},
    {"ctrl f", "LayerSlideTo"},
    {"shift g", "OpenGrid"},
    {"g", "ActiveGrid"},
    {"shift h", "DoubleBrush"},
    {"h", "HalfBrush"},
    {"i", "UserAppendImageProject"},
    {"shift i", "UserInsertImageProject"},
    {"shift j", "CopyToSpare"},
    {"j", "SwapSpare"},
    {"shift k", "Clear"},
    {"l", "ShapeLine"},
    {"shift l", "LoadProject"},
    {"ctrl k", "ConfigureKeyboard"},
    {"m", "OpenZoom"},
    {"n", "SwapABPen"},
    {"ctrl n", "NewLayer"},
    {"shift o", "ChangeBrushHandle"},
    {"o", "OutlineBrush"},
    {"shift p", "ChangePanto"},
    {"p", "TogglePalettePanel"},
    {"shift q", "Quit"},
    {"q", "ShapeSpline"},
    {"r", "ShapeRectangle"},
    {"shift s", "SaveProject"},
    {"s", "ShapeFreeHandDot"},
    {"ctrl s", "LayerSelectImageFromKeys"},
    {"t", "ToolText"},
    {"u", "Undo"},
    {"shift u", "MultiRedo"},
    {"v", "ToggleCanvasDocking"},
    {"shift v", "ShowPage"},
    {"x", "FlipBrushX"},
    {"shift x", "DoubleBrushX"},
    {"y", "FlipBrushY"},
    {"ctrl y", "FlipBrushY"},
    {"shift y", "MultiRedo"},
    {"z", "SelectResizeBrush"},
    {"w", "PlayFlip"},
    {"ctrl z", "Undo"},
    {"shift z", "RotBrush90"},
    {"|", "ToggleCoordinates"},
    {"=", "DisplayAllLayer"},
    {"+", "IncreaseToolsSize"},
    {"-", "DecreaseToolsSize"},
    {"*", "IncreaseToolsSize2"},
    {"/", "DecreaseToolsSize2"},
    {"[", "FlipPageX"},
    {"]", "FlipPageY"},
    {">", "ZoomIn"},
    {"<", "ZoomOut"},
    {";", "PicColor"},
    {":", "ResetTool"},
    {",", "LayerPickLayer"},
    {"0", "ToggleMixer"},
    {"8", "ScrollUp"},
    {"7", "ScrollUpLeft"},
    {"4", "ScrollLeft"},
    {"1", "ScrollDownLeft"},
    {"2", "ScrollDown"},
    {"3", "ScrollDownRight"},
    {"5", "ZoomCenter"},
    {"6", "ScrollRight"},
    {"9", "ScrollUpRight"},
    {"ctrl D", "MagicNumber"},
    {"ctrl f4", "CloseWindow"},
    {"space", "RightClick"},
    {"ctrl shift up", "BookmarkToggle"},
    {"ctrl shift left", "BookmarkPrev"},
    {"ctrl shift right", "BookmarkNext"},
    {"Cmd Q", "Quit"},
    {"Cmd W", "CloseWindow"},
    {"Cmd O", "LoadProject"},
    {"Cmd N", "NewLayer"},
    {"Cmd S", "SaveProject"},
    {"Cmd Z", "Undo"},
    {"Cmd Y", "MultiRedo"},
    {"Cmd A", "SelectAll"},
    {"Cmd X", "Cut"},
    {"Cmd C", "Copy"},
    {"Cmd V", "Paste"},
};
// Taken from the table's own size, so adding or removing a default needs no other change.
int const VelmoraKeyDefaultCount = int(sizeof VelmoraKeyDefault / sizeof VelmoraKeyDefault[0]);

namespace {

constexpr int kFileValueSize = 255;

// 8-bit text as characters of the same values: the form configuration files
// keep byte for byte.
cWString Bytes(std::string const& text)
{
    cWString out;
    // Going through unsigned char keeps bytes above 127 positive: 0xA4 becomes character 164 even
    // where plain char is signed.
    for (unsigned char c : text)
        out += wchar_t(c);
    return out;
}

// A value read: "none" unbinds, any other text binds, empty keeps the binding.
void Apply(KeyFoncRec& binding, char const* value)
{
    if (!*value)
        return;
    binding.actions = strcasecmp(value, "none") == 0 ? std::string() : std::string(value);
}

} // namespace

// Built once, on the first call, and shared by everyone who asks for it. The array has one entry
// more than the list; value initialisation leaves its key null, which ends the loops. The key
// pointers point into the static key list, which does not change, so they remain valid.
KeyFoncRec* KeyFonc()
{
    static std::array<KeyFoncRec, kKeyCount + 1> keys = [] {
        std::array<KeyFoncRec, kKeyCount + 1> k{};
        for (int i = 0; i < kKeyCount; ++i)
            k[std::size_t(i)].key = KeyListName(i);
        return k;
    }();
    return keys.data();
}

// Searches from the start and ignores case. A null map or name gives null, and so does a name that
// is not in the list.
KeyFoncRec* FindKeyFonc(KeyFoncRec* keys, char const* name)
{
    if (!keys || !name)
        return nullptr;
    for (KeyFoncRec* k = keys; k->key; ++k)
        if (strcasecmp(k->key, name) == 0)
            return k;
    return nullptr;
}

void ClearKeyMap(KeyFoncRec* keys)
{
    for (KeyFoncRec* k = keys; k && k->key; ++k)
        k->actions.clear();
}

// A default whose key is not in the list is skipped. Keys the table does not mention keep their
// bindings, so call ClearKeyMap first when only the defaults should remain.
void ApplyDefaultKeyMap(KeyFoncRec* keys)
{
    for (int i = 0; i < VelmoraKeyDefaultCount; ++i)
        if (KeyFoncRec* k = FindKeyFonc(keys, VelmoraKeyDefault[i].key))
            k->actions = VelmoraKeyDefault[i].action;
}

namespace {

// The binding stored for a key, under its name or, in an older file, under
// the Latin 1 spelling of its bytes.
void LoadBinding(cConfigPrefs* prefs, char const* key, char* value, int size)
{
    cWString const name = KeyPrefKey(key);
    LoadConfigPrefsString(prefs, L"Keyboard", name, value, L"", size);
    if (*value)
        return;
    // The two spellings differ only for bytes that Latin 9 and Latin 1 read differently: 0xA4 is
    // U+20AC under the first and U+00A4 under the second. For plain ASCII names they are equal and
    // the second lookup is skipped.
    cWString const older = KeyPrefKeyLatin1(key);
    if (older != name)
        LoadConfigPrefsString(prefs, L"Keyboard", older, value, L"", size);
}

} // namespace

// The defaults must go in before the stored values, because an empty or missing value leaves the
// binding as it stands. Applied afterwards, they would overwrite the user's own choices.
void LoadKeyboardPrefs()
{
    FaitFoncName();
    SortFoncName();
    KeyFoncRec* keys = KeyFonc();
    ApplyDefaultKeyMap(keys);
    char value[nLimits::kKeyActionsChars + 1];
    for (KeyFoncRec* k = keys; k->key; ++k) {
        LoadBinding(nullptr, k->key, value, int(sizeof value));
        Apply(*k, value);
    }
}

// Unbound keys are written as "none" because an empty value would bring the default back at the
// next start. The map is cleared only after the loop has written it, so a second call would store
// "none" for every key.
void SaveKeyboardPrefs()
{
    KeyFoncRec* keys = KeyFonc();
    for (KeyFoncRec* k = keys; k->key; ++k)
        SavePrefString(L"Keyboard", KeyPrefKey(k->key), k->actions.empty() ? cWString(L"none") : Bytes(k->actions));
    ClearKeyMap(keys);
    FreeKeyboardFileBrowser();
    FreeFoncName();
}

// The whole action text must match, so a key bound to "Undo,Clear" is not a shortcut for "Undo".
// With the default map "Undo" answers "u", since single letters come before the "Ctrl" and "Cmd"
// names in the list.
char const* GetFoncShortCut(char const* action)
{
    if (!action)
        return nullptr;
    for (KeyFoncRec* k = KeyFonc(); k->key; ++k)
        if (!k->actions.empty() && strcasecmp(k->actions.c_str(), action) == 0)
            return k->key;
    return nullptr;
}

char const* GetFoncShortCutText(char const* action)
{
    char const* key = GetFoncShortCut(action);
    if (!key)
        return nullptr;
    // Key names are Latin 9 bytes; the toolkit reads its text in the process-wide encoding.
    static std::map<std::string, std::string> texts;
    // The text is converted only the first time a key is asked for. Map entries do not move when
    // others are added, so pointers handed out earlier stay valid.
    auto const [at, made] = texts.try_emplace(key);
    if (made)
        at->second = cMBString(KeyTextWide(key)).Chars();
    return at->second.c_str();
}

// Keys are written under their preference names, so "=" appears as "equal" and does not clash with
// the "=" between key and actions. A null map gives the header alone.
std::string ShortcutFileText(KeyFoncRec const* keys)
{
    // UTF-8, as every configuration file; a value never breaks its line.
    std::string text;
    AppendConfigHeader(text, cWString(L"Keyboard"));
    for (KeyFoncRec const* k = keys; k && k->key; ++k)
        AppendConfigEntry(text, KeyPrefKey(k->key), k->actions.empty() ? cWString(L"none") : Bytes(k->actions));
    return text;
}

// Any result other than kDone counts as failure, and the error number it left goes into the
// warning.
bool WriteShortcutFile(cWString const& path, KeyFoncRec const* keys)
{
    cMBString const name(path, cWString::eUTF8);
    int err = 0;
    if (ReplaceFileText(name.Chars(), ShortcutFileText(keys), &err) == eReplaceFile::kDone)
        return true;
    WarnSaveFailed(name.Chars(), err);
    return false;
}

// Changes only the keys that have a value in the file, so the result depends on what the map held
// before. A null prefs leaves it untouched.
void ReadShortcutFile(cConfigPrefs* prefs, KeyFoncRec* keys)
{
    if (!prefs)
        return;
    char value[kFileValueSize + 1];
    for (KeyFoncRec* k = keys; k && k->key; ++k) {
        LoadBinding(prefs, k->key, value, int(sizeof value));
        Apply(*k, value);
    }
}
