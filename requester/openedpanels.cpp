/*
 * Collects requesters as they open and moves them in one later pass. A note pairs the pointer with
 * the id, so one that has closed meanwhile is recognised before its pointer is used.
 */
#include "requester/openedpanels.h"

#include "core/limits.h"
#include "requester/hreq.h"
#include "requester/reqinsight.h"
#include "requester/reqlist.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<HReq*, int>>& Notes()
{
    static std::vector<std::pair<HReq*, int>> notes;
    return notes;
}

} // namespace

void AINotePanelOpened(HReq* req)
{
    if (!req)
        return;
    auto& notes = Notes();
    // Closed requesters are cleared out only when the list is full; if it is still full after
    // that, the new one is not noted.
    if (notes.size() >= nLimits::kPanelsLookedAt)
        notes.erase(std::remove_if(notes.begin(), notes.end(),
                                   [](auto const& n) { return !IsValidReq(n.first, n.second); }),
                    notes.end());
    if (notes.size() < nLimits::kPanelsLookedAt)
        notes.emplace_back(req, req->id);
}

void AIForgetOpenedPanel(HReq const* req)
{
    if (!req)
        return;
    auto& notes = Notes();
    notes.erase(std::remove_if(notes.begin(), notes.end(),
                               [req](auto const& n) { return n.first == req && n.second == req->id; }),
                notes.end());
}

void AIKeepOpenedPanelsInSight()
{
    std::vector<std::pair<HReq*, int>> notes;
    // The list is emptied before the panels move, so a note added during the pass waits for the
    // next call.
    notes.swap(Notes());
    for (auto const& [req, id] : notes)
        if (IsValidReq(req, id) && req->shown && !req->modal && !req->userPlaced)
            AIKeepPanelOffRowsInSight(req);
}
