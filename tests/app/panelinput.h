// Driving the shell's modal panels headless: the program's English texts, and
// input queued once a panel's modal loop first fetches input, as a person would
// type and click it. Positions are main-window pixels.
#pragma once

#include "core/functor.h"
#include "platform/headless.h"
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
#include <type_traits>
#include <vector>

// The program's own localisation file.
inline std::string ProgramTexts()
{
    std::ifstream in(VELMORA_SOURCE_DIR "/resources/data/velmora.loc", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace nPanelInput {

// The steps run one after the other while a modal loop runs, each once the
// input of the one before is used up and, when it names one, its gadget
// exists (a step may need gadgets that the one before made); the watcher runs
// at every fetch of a modal loop.
struct cStep {
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, cStep>>>
    cStep(F act) : act(std::move(act))
    {
    }
    cStep(int needs, std::function<void(HReq*)> act) : needs(needs), act(std::move(act)) {}
    int needs = 0;
    std::function<void(HReq*)> act;
};
inline std::vector<cStep> sgSteps;
inline std::size_t sgNext = 0;
inline std::function<void(HReq*)> sgWatch;

// A step that waits for its gadget.
inline cStep When(int id, std::function<void(HReq*)> act)
{
    return cStep(id, std::move(act));
}

inline void Hook()
{
    HReq* panel = HImage.lockReq;
    if (!panel || !IsValidReq(panel))
        return;
    if (sgWatch)
        sgWatch(panel);
    if (sgNext >= sgSteps.size() || HeadlessInputPending())
        return;
    cStep const step = sgSteps[sgNext];
    if (step.needs && !ChercheBoutonReq(panel, step.needs))
        return;
    ++sgNext;
    if (step.act)
        step.act(panel);
}

inline void Install()
{
    sgSteps.clear();
    sgNext = 0;
    sgWatch = nullptr;
    AIRegisterPostEvent(cFunctor0(&Hook));
}

inline void Remove()
{
    AIUnregisterPostEvent(cFunctor0(&Hook));
    sgSteps.clear();
    sgWatch = nullptr;
}

// Runs the steps once the next modal loop starts.
inline void Steps(std::vector<cStep> steps)
{
    sgSteps = std::move(steps);
    sgNext = 0;
}

// Runs act once the next modal loop starts.
inline void OnOpen(std::function<void(HReq*)> act)
{
    Steps({std::move(act)});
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
