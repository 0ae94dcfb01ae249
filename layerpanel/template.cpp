#include "layerpanel/template.h"

#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filesystem.h"
#include "core/filesystempath.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/settingsreaders.h"
#include "core/warn.h"
#include "project/framelimit.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/undolist.h"
#include "requester/textrequest.h"
#include "tools/toolhooks.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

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
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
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
    config.Set(p, L"aspectratio", project->mPixelRatio > 0 ? 1.0 / project->mPixelRatio : 1.0);
    config.Set(p, L"framerate", project->mFrameRate);
    config.Set(p, L"fieldorder", project->mFieldOrder);
    config.Set(p, L"startframe", project->mFirstFrame);
    config.SetPixel(p, L"bgcolor1", project->mBackground1);
    config.SetPixel(p, L"bgcolor2", project->mBackground2);
    config.Set(p, L"bgmode", project->mBackgroundFlags & 8196);
    config.Set(p, L"modetimecode", project->mTimeCodeMode);
    std::string marks;
    for (int i = 0; i < project->mMarks.Count(); ++i)
        marks += std::to_string(project->mMarks[i]) + " ";
    config.Set(p, L"marks", marks.c_str());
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
        config.Set(s, L"firstimage", l->mStart);
        config.Set(s, L"lastimage", l->mStop);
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
    std::string const folder = ProjectTemplatesFolder();
    ::mkdir(folder.c_str(), 0777);
    std::string const path = folder + "/" + TemplateFileName(name);
    if (!WriteProjectTemplate(project, path, name))
        HWarn(GetLocalString(2363));
}

void BuildProjectFromTemplate(cMultiProject* project, cWString const& name)
{
    if (!project)
        return;
    std::string const path = ProjectTemplatesFolder() + "/" + cMBString(name, cWString::eUTF8).Chars();
    cFileConfig config(PathOf(path));
    cWString const p = L"project";
    // Held to the frame numbers a project file holds, as the start panel does.
    project->mFirstFrame = std::clamp(config.Get(p, L"startframe", project->mFirstFrame), 0, kFrameNumberLimit);
    project->mBackground1 = config.GetPixel(p, L"bgcolor1", project->mBackground1);
    project->mBackground2 = config.GetPixel(p, L"bgcolor2", project->mBackground2);
    int const bg = config.Get(p, L"bgmode", project->mBackgroundFlags);
    project->mBackgroundFlags = (project->mBackgroundFlags & ~8196) | (bg & 8196);
    project->mTimeCodeMode = config.Get(p, L"modetimecode", project->mTimeCodeMode) == 1 ? 1 : 0;
    int const currentIndex = config.Get(p, L"currentlayer", 0);
    int count = config.Get(p, L"layercount", project->mLayerCount);
    if (config.Exists(p, L"layercount")) {
        // Only the layers the file describes.
        int sections = 0;
        while (sections < count && config.Exists(LayerSection(sections)))
            ++sections;
        count = std::max(0, std::min(count, sections));
    }
    cLayer* remembered = nullptr;
    for (int i = count - 1; i >= 0; --i) {
        cLayer* layer = i == count - 1 ? project->mCurrentLayer : PUNewLayer(project, nullptr);
        if (!layer)
            break;
        if (i == currentIndex)
            remembered = layer;
        cWString const s = LayerSection(i);
        layer->mAfter = std::clamp(config.Get(s, L"postbehavior", layer->mAfter), 0, 3);
        layer->mBefore = std::clamp(config.Get(s, L"prebehavior", layer->mBefore), 0, 3);
        layer->mCollapsed = config.Get(s, L"small", layer->mCollapsed != 0) ? 1 : 0;
        layer->mDensity = std::clamp(config.Get(s, L"density", layer->mDensity), 0, 255);
        layer->mFlags = config.Get(s, L"flags", layer->mFlags);
        layer->mThumbnail = config.Get(s, L"allicons", layer->mThumbnail != 0) ? 1 : 0;
        layer->mMode = std::clamp(config.Get(s, L"uicolor", layer->mMode), 0, 12);
        int const start = config.Get(s, L"firstimage", layer->mStart);
        int const stop = config.Get(s, L"lastimage", layer->mStop);
        layer->mStart = start;
        layer->mStop = std::max(start, stop);
        cMBString const layerName(config.Get(s, L"name", W(layer->mName)));
        std::snprintf(layer->mName, std::min<std::size_t>(sizeof layer->mName, 128), "%s", layerName.Chars());
        if (config.Get(s, L"type", layer->mType) == 2 && layer->mType != 2)
            layer->ConvertToAnim();
    }
    cWString const marks = config.Get(p, L"marks", cWString());
    if (!marks.IsEmpty()) {
        cArray<cWString> pieces;
        Split(pieces, marks, L" ");
        for (int i = 0; i < pieces.Count(); ++i)
            project->mMarks.Append(pieces[i].ToInt());
    }
    if (remembered)
        PUChangeCurrentLayer(remembered, 0);
    ULReset();
}

namespace {

// A template of the templates folder applied to the current project, then the
// project written over it as that template.
bool const kTemplateReader = RegisterSettingsReader(
    {"project template", "[project]\nname=template\n",
     [](std::string const&) { return ProjectTemplatesFolder() + "/template"; },
     [](char const* path) {
         cMultiProject* project = cMultiProject::Current();
         if (!project)
             return;
         std::string const file = path;
         BuildProjectFromTemplate(project, cWString(file.substr(file.find_last_of('/') + 1).c_str(), cWString::eUTF8));
         WriteProjectTemplate(project, file, "template");
     },
     [](char const* path) {
         if (cMultiProject* project = cMultiProject::Current())
             WriteProjectTemplate(project, path, "template");
     }});

} // namespace
