// The icon list of the configuration's icons folder and the pictures of items.
#include "custompanels/autobutton.h"

#include "core/fileutils.h"
#include "custompanels/panelhooks.h"
#include "formats/loadimage.h"
#include "raster/rgbablock.h"

#include <string>
#include <unordered_map>

namespace {

// The icons folder as scanned: whether it was, and the place of each name in the
// list (letters A-Z folded; the first of equal names), so that finding the
// pictures of many items costs about their number.
bool sgScanned = false;
std::unordered_map<std::wstring, int> sgIconIndex;
// Names outside the list (as spelled), as loaded (null: no picture), until the
// next scan.
std::unordered_map<std::wstring, RGBABlock*> sgOthers;

std::wstring Folded(cWString const& name)
{
    std::wstring folded(name.Chars());
    for (wchar_t& c : folded)
        if (c >= L'A' && c <= L'Z')
            c = wchar_t(c + (L'a' - L'A'));
    return folded;
}

RGBABlock* LoadIcon(cWString const& name)
{
    cFileSystemPath path;
    if (name.IsEmpty() || !nCustomPanelHooks::ConfigHome(L"icons", path))
        return nullptr;
    path += name;
    return LoadRGBABlock(path.Chars());
}

} // namespace

void cAutoButton::ClearIcons()
{
    for (int i = 0; i < smIcons.Count(); ++i)
        rgbablock_free(static_cast<RGBABlock*>(smIcons[i]));
    smIcons.Remove(0, smIcons.Count());
    smIconsList.Remove(0, smIconsList.Count());
    sgIconIndex.clear();
    for (auto& other : sgOthers)
        rgbablock_free(other.second);
    sgOthers.clear();
    sgScanned = false;
}

void cAutoButton::ScanIcons()
{
    ClearIcons();
    cFileSystemPath folder;
    if (!nCustomPanelHooks::ConfigHome(L"icons", folder))
        return;
    cArray<cWString> names;
    nOS::nFileUtils::Directory(folder, names);
    for (int i = 0; i < names.Count(); ++i)
        if (nOS::nFileUtils::CompareExtension(names[i], L".dip")) {
            sgIconIndex.try_emplace(Folded(names[i]), smIconsList.Count());
            smIconsList.Append(names[i]);
        }
    smIcons.Append(nullptr, smIconsList.Count());
    sgScanned = true;
}

RGBABlock* cAutoButton::IconPicture(cWString const& file)
{
    cWString const name = IconFileName(file);
    if (name.IsEmpty())
        return nullptr;
    // A folder without icons is listed once, not once per item.
    if (!sgScanned)
        ScanIcons();
    std::wstring const folded = Folded(name);
    auto const at = sgIconIndex.find(folded);
    if (at != sgIconIndex.end()) {
        int const k = at->second;
        if (k >= smIcons.Count())
            return nullptr;
        if (!smIcons[k])
            smIcons[k] = LoadIcon(smIconsList[k]);
        auto const* image = static_cast<RGBABlock const*>(smIcons[k]);
        return image ? image->Duplicate() : nullptr;
    }
    std::wstring const exact(name.Chars());
    auto other = sgOthers.find(exact);
    if (other == sgOthers.end())
        other = sgOthers.emplace(exact, LoadIcon(name)).first;
    return other->second ? other->second->Duplicate() : nullptr;
}
