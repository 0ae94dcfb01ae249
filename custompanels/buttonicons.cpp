// The icon list of the configuration's icons folder and the pictures of items.
#include "custompanels/autobutton.h"

#include "core/fileutils.h"
#include "custompanels/panelhooks.h"
#include "formats/loadimage.h"
#include "raster/rgbablock.h"

namespace {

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
        if (nOS::nFileUtils::CompareExtension(names[i], L".dip"))
            smIconsList.Append(names[i]);
    smIcons.Append(nullptr, smIconsList.Count());
}

RGBABlock* cAutoButton::IconPicture(cWString const& file)
{
    cWString const name = IconFileName(file);
    if (name.IsEmpty())
        return nullptr;
    if (smIconsList.Count() == 0)
        ScanIcons();
    for (int k = 0; k < smIconsList.Count(); ++k) {
        if (ICompare(smIconsList[k], name) != 0)
            continue;
        if (k >= smIcons.Count())
            return nullptr;
        if (!smIcons[k])
            smIcons[k] = LoadIcon(smIconsList[k]);
        auto const* image = static_cast<RGBABlock const*>(smIcons[k]);
        return image ? image->Duplicate() : nullptr;
    }
    return LoadIcon(name);
}
