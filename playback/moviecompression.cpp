/*
 * Edits a caller's compression settings in a modal requester and holds the process-wide settings
 * beside it. MovieCompressionRequester points gEdit at an edit on its own stack, and MsgFonc and
 * its helpers work through that pointer while AILockReq runs. Popup choices go straight into the
 * caller's struct, so it may hold changes even after a false answer; a caller that needs the old
 * values passes a copy. Accepted settings become the shared ones only through SetMovieCompression.
 */
#include "playback/moviecompression.h"

#include "core/localstring.h"
#include "core/wstring.h"
#include "platform/headless.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/hreq.h"
#include "requester/poptool.h"
#include "requester/reqlist.h"

#include <vector>

namespace {

cMovieCompression gSettings;
bool gChosen = false;

enum : int { kCodecPopup = 10, kQualityPopup = 11, kOk = 20, kCancel = 21 };

// Quality steps offered, in percent, with their texts.
constexpr int kQualities[] = {0, 25, 50, 75, 100};
// Runs parallel to kQualities: both need the same length and order, and the loops over them count
// to 5.
constexpr int kQualityTexts[] = {30371, 30372, 30373, 30374, 30375};

struct cEdit {
    cMovieCompression* settings = nullptr;
    std::vector<cMovieCodecInfo> codecs;
    int answer = 0; // 1 accepted, -1 cancelled
};
cEdit* gEdit = nullptr;

// The step nearest to quality: 60 lies 10 from 50 and 15 from 75, so it gives index 2. Values
// beyond the ends take the end step, such as 4 for 110.
int QualityIndex(int quality)
{
    int best = 0;
    for (int i = 1; i < 5; ++i) {
        int const d = kQualities[i] - quality, b = kQualities[best] - quality;
        if ((d < 0 ? -d : d) < (b < 0 ? -b : b))
            best = i;
    }
    return best;
}

void ShowChoices(HReq* req)
{
    cEdit const& e = *gEdit;
    // Stays empty, and so shows a blank name, when the codec is not in the list.
    char const* codec = "";
    for (cMovieCodecInfo const& c : e.codecs)
        if (c.codec == e.settings->codec)
            codec = c.name;
    AISetButtonName(req, kCodecPopup, 1, "%s", codec);
    AISetButtonName(req, kQualityPopup, 1, "%s", GetLocalString(kQualityTexts[QualityIndex(e.settings->quality)]));
    AIRefreshButton(req, kCodecPopup);
    AIRefreshButton(req, kQualityPopup);
}

// The answer is kept in the edit, which outlives the requester, so it can still be read after the
// close.
void Answer(HReq* req, int answer)
{
    gEdit->answer = answer;
    AICloseReq(req);
}

int MsgFonc(HReq* req, int message, void* data)
{
    // MsgFonc is given to AIOpenReq before gEdit is set, so messages sent while opening have to be
    // passed over.
    if (!gEdit)
        return 1;
    cEdit& e = *gEdit;
    if (message == kAIMsgGadgetDown && data) {
        int const id = static_cast<AIGadgetMsg*>(data)->id;
        if (id == kCodecPopup) {
            PopTool pop;
            int current = 0;
            for (std::size_t i = 0; i < e.codecs.size(); ++i) {
                pop.AddLine(e.codecs[i].name, int(i), 0, nullptr);
                if (e.codecs[i].codec == e.settings->codec)
                    current = int(i);
            }
            // Line numbers are indexes into codecs. An answer outside the list leaves the codec as
            // it was.
            int const chosen = AIOpenPopup(pop.GetPop(), current);
            if (chosen >= 0 && chosen < int(e.codecs.size()))
                e.settings->codec = e.codecs[std::size_t(chosen)].codec;
            ShowChoices(req);
        } else if (id == kQualityPopup) {
            PopTool pop;
            for (int i = 0; i < 5; ++i)
                pop.AddLine(GetLocalString(kQualityTexts[i]), i, 0, nullptr);
            int const chosen = AIOpenPopup(pop.GetPop(), QualityIndex(e.settings->quality));
            if (chosen >= 0 && chosen < 5)
                e.settings->quality = kQualities[chosen];
            ShowChoices(req);
        }
    } else if (message == kAIMsgGadgetUp && data) {
        int const id = static_cast<AIGadgetMsg*>(data)->id;
        if (id == kOk)
            Answer(req, 1);
        else if (id == kCancel)
            Answer(req, -1);
    } else if (message == kAIMsgKey && data) {
        // Only the first key counts: 13 is Enter and accepts, 27 is Escape and cancels.
        cWString const& keys = static_cast<AIKeyMsg*>(data)->keys;
        wchar_t const c = keys.IsEmpty() ? 0 : keys[0];
        if (c == 13)
            Answer(req, 1);
        else if (c == 27)
            Answer(req, -1);
    }
    return 1;
}

} // namespace

cMovieCompression& MovieCompression()
{
    return gSettings;
}

bool MovieCompressionChosen()
{
    return gChosen;
}

void SetMovieCompression(cMovieCompression const& settings)
{
    gSettings = settings;
    // Set only here; changes made through the reference from MovieCompression() do not count as a
    // choice.
    gChosen = true;
}

bool MovieCompressionRequester(cMovieCompression& settings, RGBABlock const*)
{
    // One gEdit serves one requester at a time, so a call while another is open is turned down.
    if (gEdit)
        return false;
    cEdit edit;
    edit.settings = &settings;
    edit.codecs = AvailableMovieCodecs();
    if (edit.codecs.empty())
        return false;
    // A codec that is not available gives way to the first in the list, so the popup starts on a
    // real entry.
    if (!MovieCodecAvailable(settings.codec))
        settings.codec = edit.codecs.front().codec;
    HReq* req = AIOpenReq(300, 82, 0, 0, kOpenNoDepth | kOpenDefaultPos, GetLocalString(30360), MsgFonc);
    if (!req)
        return false;
    // Noted now because an answer closes req before AILockReq returns; the check after the loop
    // needs both pointer and id.
    int const reqId = req->id;
    gEdit = &edit;
    AIAddFlatButton(req, 1, 5, 5, 80, 0, GetLocalString(30361));
    AIAddPopupButton(req, kCodecPopup, 90, 5, 205, 0, "");
    AIAddFlatButton(req, 2, 5, 27, 80, 0, GetLocalString(30362));
    AIAddPopupButton(req, kQualityPopup, 90, 27, 205, 0, "");
    AIAddHSeparator(req, 3, 0, 52, 300, nullptr);
    AIAddActionButton(req, kOk, 9, 60, 120, 0, GetLocalString(1005));
    AIAddActionButton(req, kCancel, 171, 60, 120, 0, GetLocalString(30313));
    ShowChoices(req);
    AILockReq(req);
    if (IsValidReq(req, reqId)) {
        // The loop ended without an answer: without a display a settings
        // requester before a save takes what it shows.
        Answer(req, PlatformHeadless() ? 1 : -1);
    }
    // The edit is a local, so the pointer must not outlive this call.
    gEdit = nullptr;
    return edit.answer == 1;
}
