/*
 * Moves brushes between the tool and image files, and pairs an image with a settings file to form
 * a preset. Export writes the ".dip" image first and then an ".ini" beside it that names the image
 * and holds the tool's keys. CustomBrush_LoadCustomPanel reads such a pair back, and sets a
 * file-wide flag meanwhile so that loading the settings does not import the image as well. The
 * name and folder tests decide which files a preset may refer to, and the icon is built from the
 * source brush and cached in the tool.
 */
#include "tools/custombrush/brushpresets.h"

#include "blend/toolcontext.h"
#include "core/auid.h"
#include "core/filesystempath.h"
#include "core/fileutils.h"
#include "core/mbstring.h"
#include "core/wstring.h"
#include "formats/deep.h"
#include "formats/deepmovie.h"
#include "formats/imageinfo.h"
#include "formats/layericonratio.h"
#include "project/himage.h"
#include "raster/blockcopy.h"
#include "raster/rgbablock.h"
#include "tools/custombrush/brushchoice.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/brushpanel.h"
#include "tools/custombrush/brushparams.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/drawmodes.h"
#include "tools/shapeactivate.h"
#include "tools/tooldry.h"
#include "tools/toolhooks.h"
#include "tools/tooltype.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

// Read by CustomBrushLoadParam through CustomBrushSkipPresetImage. It applies to whichever tool is
// loading, so it must be true only around that one LoadParam call.
bool gPreSkipPresetImage = false;

// Paths are handled here as UTF-8 bytes and widened for the calls that take wide strings.
cWString PreU(std::string const& text)
{
    return cWString(text.c_str(), cWString::eUTF8);
}

// "/b/leaf.dip" gives "leaf.dip"; a path without a slash is returned whole.
std::string PreLastComponent(std::string const& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A copy of the block, null when out of memory.
RGBABlock* PreCopyOf(RGBABlock const* block)
{
    // A null block or one without pixels gives null too, so callers can pass on a failed result
    // untested.
    if (!block || !block->pixels)
        return nullptr;
    RGBABlock* copy = AllocBlock(block->width, block->height);
    if (copy)
        HCopyBlock(block, 0, 0, copy, 0, 0, block->width, block->height);
    return copy;
}

// Leaves the tool without a brush; both pointers are nulled so that later tests see none.
void PreDropBrushes(Custombrush16Tool* t)
{
    if (t->ChangedBrush)
        cb_FreeAnim(t->ChangedBrush);
    t->ChangedBrush = nullptr;
    if (t->Brush)
        cb_FreeAnim(t->Brush);
    t->Brush = nullptr;
}

// Writes the brush as a DEEP still (one image) or a DEEP movie; true when written.
bool PreWriteBrushImage(cb_ImageAnim* brush, std::string const& path)
{
    const int n = cb_GetSizeAnim(brush);
    if (n <= 1) {
        RGBABlock* image = cb_GetImage(brush, 0);
        // SauveDeep reports success with 0, while the movie calls below report it with a nonzero
        // value.
        const bool ok = image && SauveDeep(path.c_str(), image) == 0;
        cb_FlushImage(brush);
        return ok;
    }
    RGBABlock* first = cb_GetImage(brush, 0);
    // The first image is handed over to create the movie and is written again as frame 0 by the
    // loop. A brush without a frame rate gets 25.
    void* movie = first ? DeepCreateMovie(path.c_str(), first, brush->FrameRate > 0 ? brush->FrameRate : 25.0)
                        : nullptr;
    bool ok = movie != nullptr;
    for (int i = 0; ok && i < n; ++i) {
        RGBABlock* image = cb_GetImage(brush, i);
        ok = image && DeepMoviePutFrame(movie, image) != 0;
    }
    // Only a whole movie takes the place of the file that was there.
    if (movie && ok)
        ok = DeepCloseWriteMovie(movie) != 0;
    else if (movie)
        DeepAbandonWriteMovie(movie);
    cb_FlushImage(brush);
    return ok;
}

} // namespace

bool CustomBrushPlainFileName(char const* name)
{
    if (!name || !name[0] || std::strchr(name, '/'))
        return false;
    // Neither name contains a slash, yet both stand for directories, so they need a test of their
    // own.
    return std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

bool CustomBrushInBrushFolder(char const* path)
{
    const std::string dir = nToolHooks::BrushDir();
    if (!path || dir.empty())
        return false;
    const std::string p = path;
    // The character after the folder must be a slash: with "/b/brush", "/b/brush2/x" is refused at
    // the "2". The rest must be a plain name, so "/b/brush/sub/x" fails as well.
    if (p.size() <= dir.size() + 1 || p.compare(0, dir.size(), dir) != 0 || p[dir.size()] != '/')
        return false;
    return CustomBrushPlainFileName(p.c_str() + dir.size() + 1);
}

bool CustomBrushSkipPresetImage()
{
    return gPreSkipPresetImage;
}

std::string CustomBrushWithExtension(std::string const& path, char const* ext)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    std::string base = path;
    // The dot counts only inside the last component and not as its first character. With "dip",
    // "/p/v1.2/leaf" becomes "/p/v1.2/leaf.dip" and "/p/.leaf" becomes "/p/.leaf.dip".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1))
        base = path.substr(0, dot);
    return base + "." + ext;
}

// Mode 1 takes the file named by ImageFileName from the brush folder, mode 2 takes the given path,
// and other modes hand the path to ImportFootageBrush. Once a file is chosen, a failure leaves the
// tool without a brush.
int CustomBrushImport(NewTool* tool, char const* path, int mode)
{
    Custombrush16Tool* t = AsCustombrush(tool);
    if (!t)
        return 0;
    rgbablock_free(t->StampImage);
    t->StampImage = nullptr;
    std::string file;
    if (mode == 1) {
        // The preset names its image by a plain file name: anything else could reach outside the folder.
        const std::string dir = nToolHooks::BrushDir();
        if (!CustomBrushPlainFileName(t->ImageFileName) || dir.empty()) {
            PreDropBrushes(t);
            return 0;
        }
        // 1 marks an image from the brush folder, 0 one given by path; CustomBrushExport sets 2
        // for a preset it named itself.
        t->ImageFileKind = 1;
        file = dir + "/" + t->ImageFileName;
        std::free(t->ImageFilePath);
        t->ImageFilePath = ToolStrDup(file.c_str());
    } else if (mode == 2) {
        if (!path || !path[0])
            return 0;
        t->ImageFileKind = 0;
        std::free(t->ImageFilePath);
        t->ImageFilePath = nullptr;
        file = path;
    } else {
        return path ? nToolHooks::ImportFootageBrush(path) : 0;
    }
    ImageInfo info;
    // The size is tested only after the call has succeeded, as info is not filled in otherwise.
    if (!nToolHooks::FileFullInfo(PreU(file), &info) || info.width < 1 || info.height < 1) {
        PreDropBrushes(t);
        return 0;
    }
    cb_ImageAnim* brush = cb_NewAnim(info.width, info.height, info.pixelAspect > 0 ? info.pixelAspect : 1.0, 0);
    if (!brush) {
        PreDropBrushes(t);
        return 0;
    }
    brush->SetAnim(nullptr, file.c_str());
    // ChangedBrush has to go as well: it takes precedence over Brush and would hide the new image.
    PreDropBrushes(t);
    t->Brush = brush;
    t->Width = brush->Width;
    t->Height = brush->Height;
    // Integer halves: a width of 65 puts the centre at 32.
    t->CenterX = brush->Width / 2;
    t->CenterY = brush->Height / 2;
    tool->Duplicate = CustombrushDuplicate;
    return 1;
}

int CustomBrushExport(NewTool* tool, char const* path, int mode)
{
    Custombrush16Tool* t = AsCustombrush(tool);
    if (!t)
        return 0;
    // The changed brush is exported when there is one, so the file shows the brush as it is in
    // use.
    cb_ImageAnim* brush = t->Brush;
    if (t->ChangedBrush) {
        if (t->Brush)
            cb_FlushImage(t->Brush);
        brush = t->ChangedBrush;
    }
    if (!brush)
        return 0;
    // Outside mode 1 only images are written, several through the sequence hook and a single one
    // through the image hook, with no settings file.
    if (mode != 1) {
        if (cb_GetSizeAnim(brush) > 1)
            return nToolHooks::SaveBrushSequence(path, brush);
        if (!path || !path[0])
            return 0;
        RGBABlock* image = cb_GetImage(brush, -1);
        const int result = image ? nToolHooks::SaveBrushImage(path, image) : 0;
        cb_FlushImage(brush);
        return result;
    }
    const bool named = path && path[0];
    std::string base;
    if (named) {
        base = path;
    } else {
        const std::string dir = nToolHooks::BrushDir();
        if (dir.empty())
            return 0;
        nOS::nFileUtils::MkDir(cFileSystemPath(PreU(dir)), true, 0755);
        base = dir + "/" + cMBString(cAuid(true, "preset").WString()).Chars();
    }
    const std::string image = CustomBrushWithExtension(base, "dip");
    const std::string ini = CustomBrushWithExtension(base, "ini");
    const std::string name = PreLastComponent(image);
    // A preset whose image could not be written would name a missing file: the ".ini" is not written.
    if (!PreWriteBrushImage(brush, image))
        return 0;
    if (cConfigPrefs* prefs = nToolHooks::OpenConfigPrefs(PreU(ini))) {
        // Clears the section first, so that keys left by an earlier preset of the same name do not
        // survive.
        nToolHooks::DeleteConfigPrefsSection(prefs, L"VLM Tool");
        // The same number CustomBrush_LoadCustomPanel passes to ChangeToolType.
        nToolHooks::SaveConfigPrefsString(prefs, L"VLM Tool", L"ToolType", L"5");
        // Stored without its folder, because import mode 1 refuses a name with a slash.
        nToolHooks::SaveConfigPrefsString(prefs, L"VLM Tool", L"ImageFileName", PreU(name));
        if (tool->SaveParam)
            tool->SaveParam(tool, prefs, "VLM Tool");
        nToolHooks::CloseConfigPrefs(prefs);
    }
    // Only a preset stored under a generated name becomes the tool's own; an export to a given
    // path leaves its file fields alone.
    if (!named) {
        t->ImageFileKind = 2;
        std::free(t->ImageFileName);
        t->ImageFileName = ToolStrDup(name.c_str());
        std::free(t->ImageFilePath);
        t->ImageFilePath = ToolStrDup(image.c_str());
        std::free(tool->PresetPath);
        tool->PresetPath = ToolStrDup(ini.c_str());
    }
    return 1;
}

NewTool* CustomBrush_LoadCustomPanel(cFileSystemPath const& path)
{
    SetDefaultCurrentTools();
    ChangeToolType(5, 0);
    // Fetched after the tool type has changed, and still checked, since the current tool may not
    // be a custom brush.
    NewTool* tool = HImage.ToolCtx.Tool;
    if (!AsCustombrush(tool))
        return nullptr;
    ToolDry(65536);
    const std::string given = path.Chars();
    // Both file names come from the given path by swapping the extension: "leaf.png" leads to
    // "leaf.ini" and "leaf.dip".
    const std::string ini = CustomBrushWithExtension(given, "ini");
    if (cConfigPrefs* prefs = nToolHooks::OpenConfigPrefs(PreU(ini))) {
        // The image is imported by path below; the file keeps its "ImageFileName".
        gPreSkipPresetImage = true;
        if (tool->LoadParam)
            tool->LoadParam(tool, prefs, "VLM Tool");
        gPreSkipPresetImage = false;
        nToolHooks::CloseConfigPrefs(prefs);
    }
    UpdateMainPanelMode();
    if (tool->Import)
        tool->Import(tool, CustomBrushWithExtension(given, "dip").c_str(), 2);
    PreloadSource(AsCustombrush(tool));
    CustombrushRedrawInterface(AsCustombrush(tool));
    ToolDry(0);
    return tool;
}

// Returns a block separate from the cached IconImage, or null when no image can be had. The first
// call scales the brush's image and caches a copy; later calls copy the cache.
RGBABlock* CustomBrushGetImage(NewTool* tool)
{
    Custombrush16Tool* t = AsCustombrush(tool);
    if (!t)
        return nullptr;
    RGBABlock* result = nullptr;
    if (t->IconImage) {
        result = PreCopyOf(t->IconImage);
    } else if (t->Brush) {
        if (RGBABlock* image = cb_GetImage(t->Brush, -1)) {
            result = FaitLayerIconSizeRatio(image, 32, HImage.ToolCtx.Aspect, false);
            // Cached before the colours are removed below, so the icon keeps them for when Stamp
            // is no longer 1.
            t->IconImage = PreCopyOf(result);
        }
    }
    t->StampImageIndex = -1;
    if (t->Brush)
        cb_FlushImage(t->Brush);
    if (t->ChangedBrush)
        cb_FlushImage(t->ChangedBrush);
    if (result && t->Stamp == 1) {
        const int n = result->width * result->height;
        // In stamp mode only the shape is shown: each pixel turns black and keeps its alpha.
        for (int i = 0; i < n; ++i)
            result->pixels[i] = nPixel::Make(nPixel::Alpha(result->pixels[i]), 0, 0, 0);
    }
    return result;
}
