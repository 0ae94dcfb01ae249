// Commands on the video devices and the recorder: grabs from the video input,
// the video output with its device, and recording the display to a movie.
#include "core/filesystempath.h"
#include "core/textnumber.h"
#include "display/navzoom.h"
#include "platform/videoinputs.h"
#include "pluginhost/hosthooks.h"
#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxcommands.h"
#include "pluginhost/rexxmsg.h"
#include "pluginhost/videograb.h"
#include "project/multiproject.h"
#include "project/videoselect.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <string>
#include <vector>

namespace {

// The next word, cut to size - 1 bytes; the rest of a longer word is
// skipped with it, never taken as the next word.
char* DeviceWord(char* p, char* out, std::size_t size)
{
    std::vector<char> whole(std::strlen(p) + 1);
    p = RexxReadWord(p, whole.data(), whole.size());
    std::size_t const n = std::min(std::strlen(whole.data()), size - 1);
    std::memcpy(out, whole.data(), n);
    out[n] = 0;
    return p;
}

// Reads up to count integers into values; missing or unreadable ones keep theirs.
void DeviceIntegers(char* p, int* values, int count)
{
    for (int i = 0; i < count; ++i) {
        p = RexxSkipBlanks(p);
        char const* end = nullptr;
        int const v = TextInt(p, &end);
        if (end == p)
            return;
        values[i] = v;
        p += end - p;
    }
}

} // namespace

int CMDgrab(RexxMsg* msg, char* arguments)
{
    // The mode word's fixed area, as the command has always read it.
    char mode[256];
    char* rest = DeviceWord(arguments, mode, sizeof mode);
    int count = 5;
    DeviceIntegers(rest, &count, 1);
    if (strncasecmp(mode, "new", 3) == 0)
        QuorvelGrab(1, count);
    else if (strncasecmp(mode, "current", 7) == 0)
        QuorvelGrab(0, count);
    replyRexxCmd(msg, 0, nullptr);
    return 0;
}

int CMDvideodevice(RexxMsg* msg, char* arguments)
{
    int v[6] = {1, 0, 0, 0, 0, 100}; // on, device, input, mode, overlay mode, opacity
    DeviceIntegers(arguments, v, 6);
    if (v[0]) {
        SetCurrentVideoOverlayMode(v[4]);
        nHost::VideoOpacity(std::clamp(v[5], 0, 100));
        SetCurrentVideoDevice(v[1], v[2], v[3]);
        if (!NavZoomIsVideoOn())
            ToggleZoomVideo();
    } else if (NavZoomIsVideoOn()) {
        ToggleZoomVideo();
    }
    replyRexxCmd(msg, 0, nullptr);
    return 0;
}

int CMDrecorder(RexxMsg* msg, char* arguments)
{
    // The three words' fixed areas.
    char action[64], second[4096], third[64];
    char* p = DeviceWord(arguments, action, sizeof action);
    p = DeviceWord(p, second, sizeof second);
    DeviceWord(p, third, sizeof third);
    cMultiProject* project = cMultiProject::Current();
    auto is = [&](char const* word) { return strcasecmp(action, word) == 0; };
    if (project) {
        if (is("start")) {
            cFileSystemPath path(cWString(second, cWString::eUTF8));
            path.Extension(cWString(L"dip"));
            project->StartRecording(path, strcasecmp(third, "layer") == 0 ? 0 : 1);
        } else if (is("mode")) {
            project->mRecordSource = strcasecmp(second, "layer") == 0 ? 0 : 1;
        } else if (is("stop")) {
            project->StopRecording();
        } else if (is("pause")) {
            project->PauseRecording();
        } else if (is("resume") || is("unpause") || is("continue")) {
            project->ResumeRecording();
        }
    }
    replyRexxCmd(msg, 0, nullptr);
    return 0;
}
