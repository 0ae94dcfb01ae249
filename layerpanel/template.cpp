/*
 * Writes the current project to a template file and builds a project from one; the file carries a
 * project section and one section per layer, named by LayerSection in both directions. Saving
 * takes a typed name, turns it into a file name and hands the path to WriteProjectTemplate.
 * Building has two stages: the file is read into cTemplateLayer records and checked, and only then
 * are the project and its layers changed. The key names in WriteProjectTemplate, ReadLayer and
 * BuildProjectFromTemplate must agree. The name held by Template stands apart: neither saving nor
 * building reads it.
 */
#include "layerpanel/template.h"

#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filesystem.h"
#include "core/filesystempath.h"
#include "core/limits.h"
#include "core/loadrefusal.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/warn.h"
#include "layerpanel/layerpanelreaders.h"
#include "platform/quitflag.h"
#include "project/framelimit.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/layerrules.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/outsidesizes.h"
#include "project/undolist.h"
#include "requester/textrequest.h"
#include "tools/toolhooks.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

cWString& Current()
{
    static cWString name;
    return name;
}

cWString W(char const* s)
{
    return cWString(s, cWString::eDefault);
}

cWString LayerSection(int i)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "layer%d", i);
    return W(buffer);
}

cFileSystemPath PathOf(std::string const& path)
{
    return cFileSystemPath(cWString(path.c_str(), cWString::eUTF8));
}

// The template name proposed for a project: its name's last component without extension.
std::string ProposedName(cMultiProject const* project)
{
    std::string name = project->mName;
    std::size_t const slash = name.find_last_of('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    std::size_t const dot = name.find_last_of('.');
    // A dot at the start is no extension: ".rough" stays whole, while "/work/shot.v2.ext" gives
    // "shot.v2".
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    // 999 characters and the terminator fill the 1000-byte buffer of SaveProjectAsTemplate.
    if (name.size() > 999)
        name.resize(999);
    return name;
}

} // namespace

cWString Template()
{
    return Current();
}

void Template(cWString const& name)
{
    Current() = name;
}

std::string ProjectTemplatesFolder()
{
    return nToolHooks::ConfigHome() + "/templates";
}

std::string TemplateFileName(char const* typed)
{
    // Works byte by byte: "/" becomes "_", so "a/b" gives "a_b" and a typed slash adds no folder
    // level; a two-byte UTF-8 letter gives two underscores. A null name gives an empty one.
    std::string name = typed ? typed : "";
    for (char& c : name) {
        unsigned char const u = static_cast<unsigned char>(c);
        bool const keep = (u < 128 && std::isalnum(u)) || c == ' ' || c == '-' || c == '_' || c == '.';
        if (!keep)
            c = '_';
    }
    return name;
}

bool WriteProjectTemplate(cMultiProject* project, std::string const& path, char const* name)
{
    cFileConfig config(PathOf(path));
    cWString const p = L"project";
    std::string projectName = project->mName;
    if (std::size_t const slash = projectName.find_last_of('/'); slash != std::string::npos)
        projectName.erase(0, slash + 1);
    config.Set(p, L"projectname", projectName.c_str());
    config.Set(p, L"name", name);
    config.Set(p, L"width", project->mWidth);
    config.Set(p, L"height", project->mHeight);
    // The file holds the inverse of mPixelRatio: 2 is written as 0.5. A ratio of 0 or less is
    // written as 1, which also avoids a division by zero.
    config.Set(p, L"aspectratio", project->mPixelRatio > 0 ? 1.0 / project->mPixelRatio : 1.0);
    config.Set(p, L"framerate", project->mFrameRate);
    config.Set(p, L"fieldorder", project->mFieldOrder);
    config.Set(p, L"startframe", project->FirstFrame());
    config.SetPixel(p, L"bgcolor1", project->mBackground1);
    config.SetPixel(p, L"bgcolor2", project->mBackground2);
    // Only these two flag bits (8192 and 4) go into the file; BuildProjectFromTemplate takes over
    // the same two.
    config.Set(p, L"bgmode", project->mBackgroundFlags & 8196);
    config.Set(p, L"modetimecode", project->mTimeCodeMode);
    std::string marks;
    for (int i = 0; i < project->mMarks.Count(); ++i)
        marks += std::to_string(project->mMarks[i]) + " ";
    config.Set(p, L"marks", marks.c_str());
    // The current layer is stored as its position counted from FirstLayer, the same count that
    // numbers the sections below, so both loops must walk in the same order.
    int current = 0, count = 0;
    for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l), ++count) {
        if (l == project->mCurrentLayer)
            current = count;
    }
    config.Set(p, L"currentlayer", current);
    config.Set(p, L"layercount", count);
    int i = 0;
    for (cLayer* l = project->FirstLayer(); l; l = cMultiProject::NextLayer(l), ++i) {
        cWString const s = LayerSection(i);
        config.Set(s, L"name", l->mName);
        config.Set(s, L"type", l->mType);
        config.Set(s, L"density", l->mDensity);
        config.Set(s, L"flags", l->mFlags);
        config.Set(s, L"uicolor", l->mMode);
        config.Set(s, L"prebehavior", l->mBefore);
        config.Set(s, L"postbehavior", l->mAfter);
        config.Set(s, L"firstimage", l->Start());
        config.Set(s, L"lastimage", l->Stop());
        config.Set(s, L"small", l->mCollapsed != 0);
        config.Set(s, L"allicons", l->mThumbnail != 0);
    }
    cError* error = config.SaveFile();
    if (error) {
        cError::Delete(error);
        return false;
    }
    return true;
}

void SaveProjectAsTemplate()
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return;
    char name[1000];
    std::snprintf(name, sizeof name, "%s", ProposedName(project).c_str());
    if (HTextRequest(GetLocalString(23003), name, 999) == -1)
        return;
    // The result of mkdir is not looked at: it fails when the folder already exists, and a folder
    // that could not be made shows up as a failed write, which warns.
    std::string const folder = ProjectTemplatesFolder();
    ::mkdir(folder.c_str(), 0777);
    std::string const path = folder + "/" + TemplateFileName(name);
    // The file name is the filtered form, while the name key keeps the text as typed.
    if (!WriteProjectTemplate(project, path, name))
        HWarn(GetLocalString(2363));
}

namespace {

// One layer section of a template, read aside; a missing key gives a new layer's value.
struct cTemplateLayer {
    std::string name; // empty: the layer keeps its own
    int type = kLayerStill;
    int after = 0, before = 0, density = 255, flags = 0, mode = 0;
    bool collapsed = false, thumbnail = true;
    int start = 0, stop = 0;
};

// Each value starts from the default in cTemplateLayer, and those with a fixed range are clamped,
// so density 300 reads as 255.
cTemplateLayer ReadLayer(cFileConfig const& config, cWString const& s)
{
    cTemplateLayer l;
    if (config.Exists(s, L"name"))
        l.name = cMBString(config.Get(s, L"name", cWString())).Chars();
    l.type = config.Get(s, L"type", l.type);
    l.after = std::clamp(config.Get(s, L"postbehavior", l.after), 0, 3);
    l.before = std::clamp(config.Get(s, L"prebehavior", l.before), 0, 3);
    l.collapsed = config.Get(s, L"small", l.collapsed);
    l.density = std::clamp(config.Get(s, L"density", l.density), 0, 255);
    l.flags = config.Get(s, L"flags", l.flags);
    l.thumbnail = config.Get(s, L"allicons", l.thumbnail);
    l.mode = std::clamp(config.Get(s, L"uicolor", l.mode), 0, 12);
    l.start = config.Get(s, L"firstimage", l.start);
    // stop is never before start: firstimage 10 with lastimage 4, or with none, gives 10 to 10.
    l.stop = std::max(l.start, config.Get(s, L"lastimage", l.stop));
    return l;
}

void TakeLayer(cLayer* layer, cTemplateLayer const& l)
{
    layer->mAfter = l.after;
    layer->mBefore = l.before;
    layer->mCollapsed = l.collapsed ? 1 : 0;
    layer->mDensity = l.density;
    layer->mFlags = l.flags;
    layer->mThumbnail = l.thumbnail ? 1 : 0;
    layer->mMode = l.mode;
    (void)layer->SetRange(l.start, l.stop); // checked with the template's frames
    if (!l.name.empty())
        std::snprintf(layer->mName, sizeof layer->mName, "%s", l.name.c_str());
    // Only the step to animation is made; any other type in the file leaves the layer's type as it
    // is.
    if (l.type == kLayerAnimation && layer->mType != kLayerAnimation)
        layer->ConvertToAnim();
}

} // namespace

// Returns false only before the first change to the project, so a refused template leaves it as it
// was.
bool BuildProjectFromTemplate(cMultiProject* project, cWString const& name)
{
    // Under a pending quit the template is not even read.
    if (!project || QuitPending())
        return false;
    std::string const path = ProjectTemplatesFolder() + "/" + cMBString(name, cWString::eUTF8).Chars();
    cFileConfig config(PathOf(path));
    cWString const p = L"project";
    // The template is read whole and checked before the project takes any of it:
    // its frames and what its layers hold pass the rules of a project file's.
    int const firstFrame = config.Get(p, L"startframe", project->FirstFrame());
    int count = config.Get(p, L"layercount", project->mLayerCount);
    std::vector<cTemplateLayer> layers;
    bool framesWithin = FramesWithinLimit(firstFrame, firstFrame);
    // Each layer holds one image record, an animation one a frame of its range.
    long long records = 0;
    // With layercount in the file, the first absent section ends the reading: a count of 5 with
    // layer0 to layer2 gives 3 layers. Without it the project's own layer count is used and an
    // absent section reads as defaults.
    bool const sections = config.Exists(p, L"layercount");
    for (int i = 0; i < count; ++i) {
        cWString const s = LayerSection(i);
        // Only the layers the file describes.
        if (sections && !config.Exists(s))
            break;
        // A quit stops the reading; the project stays as it was made.
        if (QuitPending())
            return false;
        layers.push_back(ReadLayer(config, s));
        cTemplateLayer const& l = layers.back();
        framesWithin = framesWithin && FramesWithinLimit(l.start, l.stop);
        // An animation from 0 to 99 adds 100 records, another layer 1. The cast comes before the
        // subtraction so that a wide range cannot overflow int.
        records += l.type == kLayerAnimation ? (long long)l.stop - l.start + 1 : 1;
    }
    if (!framesWithin) {
        WarnLoadRefusal(RefuseDamaged(eRefusalDetail::kTemplateFrames, nLimits::kFrameNumber), path.c_str());
        return false;
    }
    // The size is the project's own; width and height in the file are not read here.
    if (!SequenceSizeAllowed(project->mWidth, project->mHeight, records)) {
        WarnSequenceSize(project->mWidth, project->mHeight, records, path.c_str());
        return false;
    }

    (void)project->SetFirstFrame(firstFrame); // checked with the frames above
    project->mBackground1 = config.GetPixel(p, L"bgcolor1", project->mBackground1);
    project->mBackground2 = config.GetPixel(p, L"bgcolor2", project->mBackground2);
    int const bg = config.Get(p, L"bgmode", project->mBackgroundFlags);
    // Replaces just those two bits: flags 5 with a file value of 8192 become 8193, since 4 is
    // cleared, 1 kept and 8192 taken.
    project->mBackgroundFlags = (project->mBackgroundFlags & ~8196) | (bg & 8196);
    project->mTimeCodeMode = config.Get(p, L"modetimecode", project->mTimeCodeMode) == 1 ? 1 : 0;
    int const currentIndex = config.Get(p, L"currentlayer", 0);
    count = int(layers.size());
    cLayer* remembered = nullptr;
    // The last layer is the project's own; the others, made above it bottom up,
    // are numbered as new layers are when the file names none.
    for (int i = count - 1; i >= 0; --i) {
        // With three layers, index 2 takes mCurrentLayer, then index 1 is made as number 2 and
        // index 0 as number 3. mCurrentLayer is read in the first turn, before a new layer is
        // made.
        cLayer* layer = i == count - 1 ? project->mCurrentLayer
                                       : PUNewNamedLayer(project, nullptr, kLayerStill,
                                                         NumberedLayerName(count - i).c_str());
        if (!layer)
            break;
        // An index outside the layers read leaves remembered null, and the current layer is then
        // not switched.
        if (i == currentIndex)
            remembered = layer;
        TakeLayer(layer, layers[std::size_t(i)]);
    }
    cWString const marks = config.Get(p, L"marks", cWString());
    if (!marks.IsEmpty()) {
        cArray<cWString> pieces;
        Split(pieces, marks, L" ");
        for (int i = 0; i < pieces.Count(); ++i)
            project->mMarks.Append(pieces[i].ToInt());
    }
    // The switch waits for the end, as the layers above the remembered one are still made after it
    // is found.
    if (remembered)
        PUChangeCurrentLayer(remembered, 0);
    ULReset();
    return true;
}

// A template of the templates folder applied to the current project, then the
// project written over it as that template.
cSettingsReader TemplateReader()
{
    return cSettingsReader{
        "project template", "[project]\nname=template\n",
        [](std::string const&) { return ProjectTemplatesFolder() + "/template"; },
        [](char const* path) {
            cMultiProject* project = cMultiProject::Current();
            if (!project)
                return;
            std::string const file = path;
            // BuildProjectFromTemplate puts the templates folder in front again, so only the part
            // after the last slash is passed.
            cWString const name(file.substr(file.find_last_of('/') + 1).c_str(), cWString::eUTF8);
            BuildProjectFromTemplate(project, name);
            (void)WriteProjectTemplate(project, file, "template"); // the cross judges the file left
        },
        [](char const* path) {
            // A file not written fails the cross.
            if (cMultiProject* project = cMultiProject::Current())
                (void)WriteProjectTemplate(project, path, "template");
        }};
}
