#include "tools/custombrush/texthistory.h"

#include "core/array.h"
#include "core/mbstring.h"
#include "core/printf.h"
#include "core/wstring.h"
#include "platform/platformhooks.h"

#include <memory>

namespace {

constexpr wchar_t kSection[] = L"TextHisto";
constexpr int kSavedTexts = 64;
constexpr int kValueSize = 4096;

cArray<cWString>& Histo()
{
    static cArray<cWString> sgHisto;
    return sgHisto;
}

cWString Key(int i)
{
    return cPrintf(L"Text %d", i);
}

} // namespace

void TextHistoSet(cWString const& text)
{
    cArray<cWString>& h = Histo();
    const cWString copy(text); // text may be an entry of the list
    for (int i = 0; i < h.Count(); ++i)
        if (Compare(h[i], copy) == 0) {
            h.Remove(i);
            break;
        }
    h.Insert(0, copy);
}

cWString* TextHistoEnum(int index)
{
    cArray<cWString>& h = Histo();
    if (index < 0 || index >= h.Count())
        return nullptr;
    return &h[index];
}

void TextHistoInit()
{
    auto value = std::make_unique<char[]>(kValueSize);
    cArray<cWString> read;
    for (int i = 0;; ++i) {
        value[0] = 0;
        nPlatformHooks::LoadPrefString(kSection, Key(i), value.get(), L"", kValueSize);
        value[kValueSize - 1] = 0;
        if (!value[0])
            break;
        read.Append(cWString(value.get(), cWString::eDefault));
    }
    for (int i = read.Count() - 1; i >= 0; --i)
        TextHistoSet(read[i]);
}

void TextHistoClose()
{
    cArray<cWString>& h = Histo();
    const int n = h.Count() < kSavedTexts ? h.Count() : kSavedTexts;
    for (int i = 0; i < n; ++i)
        nPlatformHooks::SavePrefString(kSection, Key(i),
                                       cWString(cMBString(h[i]).Chars(), cWString::eDefault));
    h = cArray<cWString>();
}
