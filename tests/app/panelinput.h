// Driving the shell's modal panels headless: the program's English texts, and
// input queued once a panel's modal loop first fetches input, as a person would
// type and click it. Positions are main-window pixels.
#pragma once

#include "core/functor.h"
#include "project/himage.h"
#include "requester/aievents.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "requester/reqlist.h"
#include "tests/core/scopedtable.h"
#include "tests/requester/queuedinput.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

// The program's own localisation file.
inline std::string ProgramTexts()
{
    std::ifstream in(VELMORA_SOURCE_DIR "/resources/data/velmora.loc", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace nPanelInput {

// The action run once on the first fetch of a modal loop, and the watcher run
// at every fetch while a modal loop runs.
inline std::function<void(HReq*)> sgAct;
inline std::function<void(HReq*)> sgWatch;
inline bool sgActed = false;

inline void Hook()
{
    HReq* panel = HImage.lockReq;
    if (!panel || !IsValidReq(panel))
        return;
    if (sgWatch)
        sgWatch(panel);
    if (!sgActed) {
        sgActed = true;
        if (sgAct)
            sgAct(panel);
    }
}

inline void Install()
{
    sgAct = nullptr;
    sgWatch = nullptr;
    sgActed = false;
    AIRegisterPostEvent(cFunctor0(&Hook));
}

inline void Remove()
{
    AIUnregisterPostEvent(cFunctor0(&Hook));
    sgAct = nullptr;
    sgWatch = nullptr;
}

// Runs act once the next modal loop starts.
inline void OnOpen(std::function<void(HReq*)> act)
{
    sgAct = std::move(act);
    sgActed = false;
}

inline void ClickOn(HReq* panel, int id)
{
    int x, y;
    nQueued::Centre(panel, id, &x, &y);
    nQueued::Click(x, y);
}

inline void Type(char const* text)
{
    for (; *text; ++text)
        nQueued::Key(0, wchar_t(static_cast<unsigned char>(*text)));
}

inline void Return()
{
    nQueued::Key(0x24, 13);
}

inline void Escape()
{
    nQueued::Key(0x35, 27);
}

// Clicks a text field, replaces its text and ends the edit with Return.
inline void Enter(HReq* panel, int id, char const* text)
{
    ClickOn(panel, id);
    Type(text);
    Return();
}

inline std::string Label(HReq* panel, int id)
{
    HMenu* g = ChercheBoutonReq(panel, id);
    return g && g->label ? g->label : "";
}

} // namespace nPanelInput
