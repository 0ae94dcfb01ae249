#include "projectfile/filecommands.h"

#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/safesave.h"
#include "core/savefailure.h"
#include "core/warn.h"
#include "core/warnfile.h"
#include "display/generatedisplay.h"
#include "formats/fileformat.h"
#include "formats/filemode.h"
#include "formats/getsize.h"
#include "formats/loadimage.h"
#include "formats/panelprefs.h"
#include "playback/moviesequence.h"
#include "project/moviesequence.h"
#include "project/himage.h"
#include "project/layerchange.h"
#include "project/mergeselection.h"
#include "project/multiproject.h"
#include "project/psdproject.h"
#include "projectfile/filebrowsercalls.h"
#include "projectfile/filebrowser.h"
#include "projectfile/filesaver.h"
#include "projectfile/projectfilehooks.h"
#include "projectfile/projectfilereaders.h"
#include "projectfile/saveblock.h"
#include "projectfile/saverlist.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"
#include "tools/custombrush/brushimage.h"
#include "tools/tooldry.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct BlockFree {
    void operator()(RGBABlock* block) const { rgbablock_free(block); }
};
using Block = std::unique_ptr<RGBABlock, BlockFree>;

cWString FromUTF8(std::string const& text)
{
    return cWString(text.c_str(), cWString::eUTF8);
}

// A name that holds no regular file is no stem for the file a save writes:
// false, said.
bool StemAllowed(std::string const& name)
{
    if (SaveStemAllowed(name.c_str()))
        return true;
    WarnSaveFailed(name.c_str(), errno);
    return false;
}

// The mode's extension on a name; false, said, when the name has no room for
// it or holds no regular file.
bool GiveModeExtension(std::string& name)
{
    char buffer[kSaveNameMax + 1];
    if (name.size() > std::size_t(kSaveNameMax)) {
        WarnFile(2385, name.c_str());
        return false;
    }
    if (!StemAllowed(name))
        return false;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    char probe[32] = "";
    if (FaitModeExtension(probe, sizeof probe) && !FaitModeExtension(buffer, sizeof buffer)) {
        WarnFile(2385, name.c_str());
        return false;
    }
    name = buffer;
    return true;
}

// Asks for a name to save under: the title text, a blank and the mode's
// extension; the chosen name with the extension, past the replace question.
// False when cancelled or refused.
bool AskSaveName(int title, bool remember, std::string& name)
{
    cFileBrowser* browser = nProjectFileHooks::FileBrowser();
    if (!browser)
        return false;
    char extension[32] = "";
    FaitModeExtension(extension, sizeof extension);
    std::string const heading = std::string(GetLocalString(title)) + " " + extension;
    // From the name the browser remembers, else from its last choice.
    cWString path = browser->mRequestedPath.IsEmpty() ? browser->Path() : browser->mRequestedPath;
    if (!FileBrowser_OpenSave(browser, path, cWString(heading.c_str(), cWString::eDefault)) || path.IsEmpty())
        return false;
    name = cMBString(path, cWString::eUTF8).Chars();
    if (!GiveModeExtension(name))
        return false;
    if (remember)
        FileBrowser_SetFileName(browser, FromUTF8(name));
    return zorro(name.c_str()) == 0;
}

// The background under an image about to be saved, in the GIF variant for GIF files.
void LayBackground(RGBABlock* image)
{
    BlendBackGround(image, GetFileMode() == nFileKind::kGif ? 1 : 0);
}

// Name, open, save every frame, close; true only when all went through.
int SaveFrames(std::string const& name, MovieSequence* source)
{
    if (!StemAllowed(name))
        return 0;
    // A mode that nothing writes writes no other kind of file in its place.
    if (!ModeWritten(GetFileMode())) {
        WarnModeNotWritten(GetFileMode());
        return 0;
    }
    std::unique_ptr<cFileFormatSaver> saver(NewFileSaver(GetFileMode()));
    if (!saver)
        return 0;
    saver->FileName(FromUTF8(name));
    bool const ok = saver->Open() && saver->Save(source) && saver->Close();
    return ok ? 1 : 0;
}

void CloseSource(MovieSequence* source)
{
    if (source && source->mClose)
        source->mClose(source);
}

} // namespace

int GereRexxSavePic(char const* name, int)
{
    return GereSaveBlock(name, HImage.page);
}

int GereRexxSaveBrush(char const* name, int)
{
    cb_ImageAnim* anim = GetToolCustombrush16Anim(&HImage.ToolCtx);
    RGBABlock const* image = anim ? cb_GetImage(anim, -1) : nullptr;
    if (!image || !image->pixels) {
        HWarn(GetLocalString(2370));
        return -1;
    }
    // The copy the background is laid under, within the budget.
    Block copy(image->Duplicate());
    if (!copy) {
        WarnMemoryRefused(BlockBytes(image->width, image->height), image->width, image->height);
        return -1;
    }
    LayBackground(copy.get());
    return GereSaveBlock(name, copy.get());
}

int GereSaveDisp(char const* name)
{
    std::string path;
    if (!name || !*name) {
        if (!AskSaveName(2950, false, path))
            return -1;
    } else {
        path = name;
        if (!StemAllowed(path))
            return -1;
    }
    cMultiProject* project = cMultiProject::Current();
    if (GetFileMode() == nFileKind::kPsd)
        return project ? SauveProjectPhotoshop(path.c_str(), project, project->mCurrentImage) : -1;
    int const width = HImage.page ? HImage.page->width : project ? project->mWidth : 0;
    int const height = HImage.page ? HImage.page->height : project ? project->mHeight : 0;
    Block block(width > 0 && height > 0 ? AllocBlock(width, height) : nullptr);
    if (!block) {
        if (width > 0 && height > 0)
            WarnMemoryRefused(BlockBytes(width, height), width, height);
        return -1;
    }
    MakeDisplayCurrentImageToBlock(block.get(), 0);
    LayBackground(block.get());
    if (gExportWStencil)
        MergeBlockWithSelectionForFileSave(block.get(), HImage.stencil);
    return GereSaveBlock(path.c_str(), block.get());
}

int GereSaveSequence(char const* name)
{
    std::string path;
    if (!name) {
        if (!AskSaveName(2951, true, path))
            return 0;
    } else {
        path = name;
    }
    ToolDry(0);
    PUFixCurrentImage();
    MovieSequence* source = MovieProject(cMultiProject::Current(), 1, 0);
    if (!source)
        return 0;
    int const result = SaveFrames(path, source);
    CloseSource(source);
    return result;
}

int GereSaveSequenceBrush(char const* name)
{
    return GereSaveSequenceBrushAnim(name, GetToolCustombrush16Anim(&HImage.ToolCtx));
}

int GereSaveSequenceBrushAnim(char const* name, cb_ImageAnim* anim)
{
    cPackAnim* frames = anim ? cb_ActivatePackAnim(anim) : nullptr;
    if (!frames) {
        HWarn(GetLocalString(2371));
        return 0;
    }
    std::string path;
    if (!name) {
        if (!AskSaveName(2953, true, path))
            return 0;
    } else {
        path = name;
        if (!GiveModeExtension(path))
            return 0;
    }
    MovieSequence* source = MovieBrush(cMultiProject::Current(), &HImage.ToolCtx, 0, 0);
    if (!source)
        return 0;
    int const result = SaveFrames(path, source);
    CloseSource(source);
    return result;
}

int GereLoadBrush(char const* name)
{
    std::string path;
    if (!name) {
        cFileBrowser* browser = nProjectFileHooks::FileBrowser();
        cWString chosen;
        if (!browser || !FileBrowser_OpenLoad(browser, chosen, cWString(GetLocalString(2704), cWString::eDefault)) ||
            chosen.IsEmpty())
            return 0;
        path = cMBString(chosen, cWString::eUTF8).Chars();
    } else {
        path = name;
    }
    // Read into a block of its own, which becomes the brush once read whole.
    RGBABlock* block = LoadOutsideBlock(path.c_str());
    if (!block)
        return 0;
    Custombrush16FromBlock(&HImage.ToolCtx, block);
    return 1;
}

// The brush panel's load of an image as the custom brush.
cPanelLoad BrushLoad()
{
    return cPanelLoad{"custom brush", GereLoadBrush};
}
