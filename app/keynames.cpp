/*
 * Builds the fixed list of bindable keys and turns key events into names of the same form. List
 * names are bytes of ISO 8859-15, while event names, interface text and preference keys are wide
 * text, so the conversions between the two sit here as well. FaitKeyName produces a name, KeyText8
 * brings it to bytes, and FindKeyListName compares it without case. The same names identify
 * bindings in stored preferences, so changing a spelling cuts a key off from its saved actions.
 */
#include "app/keynames.h"

#include "core/localstring.h"
#include "platform/stopflags.h"

#include <array>
#include <cstring>
#include <strings.h>

namespace {

// The characters where ISO 8859-15 differs from ISO 8859-1, by byte.
struct Latin9Pair {
    unsigned char byte;
    wchar_t character;
};
constexpr Latin9Pair kLatin9[] = {
    {0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
    {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178},
};

// Characters that ISO 8859-15 dropped must not pass through as their old byte: U+20AC gives 0xA4,
// but U+00A4 itself gives '?'. Zero and anything above 255 outside the table also give '?'.
char Latin9Byte(wchar_t c)
{
    for (Latin9Pair const& p : kLatin9) {
        if (p.character == c)
            return char(p.byte);
        if (p.byte == c)
            return '?';
    }
    return c > 0 && c < 256 ? char(c) : '?';
}

wchar_t Latin9Character(unsigned char b)
{
    for (Latin9Pair const& p : kLatin9)
        if (p.byte == b)
            return p.character;
    return wchar_t(b);
}

cWString FromLatin9(char const* text)
{
    cWString out;
    for (char const* p = text; *p; ++p)
        out += Latin9Character(static_cast<unsigned char>(*p));
    return out;
}

// The one-character keys, as bytes of ISO 8859-15.
constexpr unsigned char kSymbols[36] = {
    0x2F, 0x2A, 0x2D, 0x2B, 0x2C, 0x3B, 0x3A, 0x21, 0x3C, 0x3E, 0x26, 0x7E,
    0x22, 0x23, 0x27, 0x28, 0x5B, 0x7C, 0x60, 0x5F, 0x5C, 0x40, 0x29, 0x5D,
    0x7D, 0x24, 0xA3, 0x25, 0xA7, 0x2E, 0x3D, 0x5E, 0xA8, 0xB5, 0xA4, 0xB2,
};

using KeyList = std::array<std::string, kKeyCount>;

// The order set here is the index order of the key map, and it decides which key is reported first
// for an action bound twice. The groups add 294 names in all, and add does not check bounds, so
// kKeyCount must change together with the list.
KeyList MakeKeyList()
{
    KeyList keys;
    int n = 0;
    auto add = [&](std::string const& name) { keys[std::size_t(n++)] = name; };
    for (char c = 'a'; c <= 'z'; ++c)
        add(std::string(1, c));
    for (char c = 'A'; c <= 'Z'; ++c)
        add("Shift " + std::string(1, c));
    for (char c = 'a'; c <= 'z'; ++c)
        if (c != 'h' && c != 'i' && c != 'm') // ctrl h, i and m type backspace, tab and enter
            add("Ctrl " + std::string(1, c));
    for (char c = 'A'; c <= 'Z'; ++c)
        add("Cmd " + std::string(1, c));
    for (char c = 'A'; c <= 'Z'; ++c)
        add("Cmd Shift " + std::string(1, c));
    for (char c = '0'; c <= '9'; ++c)
        add(std::string(1, c));
    for (char c = '0'; c <= '9'; ++c)
        add("Ctrl Pad " + std::string(1, c));
    for (char c = '0'; c <= '9'; ++c)
        add("Cmd " + std::string(1, c));
    for (unsigned char b : kSymbols)
        add(std::string(1, char(b)));
    for (char const* prefix : {"", "Ctrl ", "Shift ", "Ctrl Shift "})
        for (int f = 1; f <= 12; ++f)
            add(prefix + std::string("F") + std::to_string(f));
    add("Space");
    for (char const* name : {"Tab", "Home", "End", "Del", "Insert", "Backspace", "Up", "Down", "Left", "Right",
                             "Page Up", "Page Down", "Middle Button"}) {
        // End takes its Ctrl form before its Shift form, while the other names here have Shift
        // first; this affects only the index order.
        bool const end = std::strcmp(name, "End") == 0;
        add(name);
        add(std::string(end ? "Ctrl " : "Shift ") + name);
        add(std::string(end ? "Shift " : "Ctrl ") + name);
        add(std::string("Ctrl Shift ") + name);
    }
    return keys;
}

// Built on first use and constant afterwards, which is why KeyListName can hand out pointers into
// it.
KeyList const& Keys()
{
    static KeyList const keys = MakeKeyList();
    return keys;
}

struct CodeName {
    int code;
    wchar_t const* name;
};
constexpr CodeName kCodeNames[] = {
    {122, L"F1"},     {120, L"F2"},       {99, L"F3"},        {118, L"F4"},         {96, L"F5"},
    {97, L"F6"},      {98, L"F7"},        {100, L"F8"},       {101, L"F9"},         {109, L"F10"},
    {103, L"F11"},    {111, L"F12"},      {114, L"insert"},   {115, L"home"},       {116, L"Page Up"},
    {119, L"end"},    {121, L"Page Down"}, {123, L"left"},    {124, L"right"},      {125, L"down"},
    {126, L"up"},     {48, L"tab"},       {4095, L"Middle button"},
};

struct WordText {
    wchar_t const* word;
    int text;
};
constexpr WordText kWords[] = {
    {L"shift", 19950},   {L"ctrl", 19951},   {L"alt", 19952},         {L"cmd", 19972},
    {L"up", 19953},      {L"down", 19954},   {L"left", 19955},        {L"right", 19956},
    {L"space", 19957},   {L"tab", 19958},    {L"home", 19959},        {L"end", 19960},
    {L"insert", 19961},  {L"Page Up", 19962}, {L"Page Down", 19963}, {L"escape", 19964},
    {L"Backspace", 19965}, {L"del", 19966},  {L"Middle Button", 19969},
};

bool IsAsciiLetter(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

// Folds only A to Z, so comparisons do not depend on the locale.
wchar_t Lower(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c;
}

// Whether word stands at position at of text, without regard to case.
bool WordAt(cWString const& text, int at, wchar_t const* word)
{
    int const n = int(std::wcslen(word));
    if (at + n > text.Length())
        return false;
    for (int i = 0; i < n; ++i)
        if (Lower(text.Chars()[at + i]) != Lower(word[i]))
            return false;
    return true;
}

} // namespace

char const* KeyListName(int index)
{
    if (index < 0 || index >= kKeyCount)
        return nullptr;
    return Keys()[std::size_t(index)].c_str();
}

// The reverse of KeyListName, ignoring case: "shift a" finds "Shift A". Gives -1 for null or an
// unlisted name.
int FindKeyListName(char const* name)
{
    if (!name)
        return -1;
    for (int i = 0; i < kKeyCount; ++i)
        if (strcasecmp(Keys()[std::size_t(i)].c_str(), name) == 0)
            return i;
    return -1;
}

// Writes the qualifiers first, then names the key by its code or, failing that, by the first
// character of its text. Code 126 with qualifiers 3 gives "ctrl shift up", which matches "Ctrl
// Shift Up" in the list. With an unknown code and empty text only the qualifier words come back,
// trailing space included.
cWString FaitKeyName(int code, cWString const& text, int qualifiers)
{
    cWString name;
    if (code & kKeyReleaseFlag)
        name += L"keyup ";
    if (qualifiers & 4)
        name += L"alt ";
    if (qualifiers & 2)
        name += L"ctrl ";
    if (qualifiers & 1)
        name += L"shift ";
    if (qualifiers & 8)
        name += L"cmd ";
    for (CodeName const& k : kCodeNames) {
        if (k.code == code) {
            name += k.name;
            return name;
        }
    }
    if (text.IsEmpty())
        return name;
    wchar_t const c = text[0];
    switch (c) {
    case 27:
        // Naming this key also sets the shared escape flag, so the function must not be called
        // merely to obtain a label.
        escape = 1;
        name += L"escape";
        return name;
    case 13:
        name += L"enter";
        return name;
    case 8:
        name += L"backspace";
        return name;
    case 127:
        name += L"del";
        return name;
    case 9:
        name += L"tab";
        return name;
    case 32:
        name += L"space";
        return name;
    default:
        break;
    }
    // Control characters become the letter they were typed with: 3 + 96 is 99, 'c', so with the
    // ctrl qualifier the name is "ctrl c". Codes 8, 9 and 13 were already taken by the switch
    // above.
    if (c >= 1 && c <= 26) {
        name += wchar_t(c + 96);
        return name;
    }
    if (IsAsciiLetter(c)) {
        name += c;
        return name;
    }
    // Any other character is named by itself, without qualifiers.
    wchar_t const alone[2] = {c, 0};
    return cWString(alone);
}

std::string KeyText8(cWString const& text)
{
    std::string out;
    for (int i = 0; i < text.Length(); ++i)
        out += Latin9Byte(text.Chars()[i]);
    return out;
}

// Replaces known words wherever they occur and copies everything else, spaces included. A match is
// consumed whole, so "Page Up" is replaced as one word and its "Up" is not translated again. In
// "Backspace" the longer word matches at the B, before "space" can be reached.
cWString LocalizeKeyName(cWString const& key)
{
    cWString out;
    for (int at = 0; at < key.Length();) {
        bool matched = false;
        for (WordText const& w : kWords) {
            if (WordAt(key, at, w.word)) {
                out += cWString(GetLocalString(w.text), cWString::eDefault);
                at += int(std::wcslen(w.word));
                matched = true;
                break;
            }
        }
        if (!matched)
            out += key.Chars()[at++];
    }
    return out;
}

cWString KeyTextWide(char const* name)
{
    return name ? FromLatin9(name) : cWString();
}

cWString LocalizeKeyName(char const* key)
{
    return key ? LocalizeKeyName(FromLatin9(key)) : cWString();
}

// These two keys have a special meaning in a "key=value" line and a "[section]" header, so they
// are stored as words. The spellings, "braquet" included, are what saved files contain and must
// stay as they are.
char const* KeyPrefName(char const* key)
{
    if (key && key[0] == '=')
        return "equal";
    if (key && key[0] == '[')
        return "braquet";
    return key;
}

cWString KeyPrefKey(char const* key)
{
    char const* name = KeyPrefName(key);
    return name ? FromLatin9(name) : cWString();
}

// Copies each byte as the character of the same value, without the Latin 9 exceptions that
// KeyPrefKey applies. A null key gives an empty text.
cWString KeyPrefKeyLatin1(char const* key)
{
    cWString out;
    if (char const* name = KeyPrefName(key))
        for (char const* p = name; *p; ++p)
            out += wchar_t(static_cast<unsigned char>(*p));
    return out;
}
