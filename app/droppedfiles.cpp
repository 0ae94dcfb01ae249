/*
 * Takes the list of dropped names out of a message and offers it whole to the requester under the
 * pointer. When that refuses, the names are walked one by one, stripped of their quotes and loaded
 * as projects. The list is a run of zero-terminated strings closed by an empty one, edited in
 * place during the walk and freed at the end.
 */
#include "app/droppedfiles.h"

#include "app/messagemouse.h"
#include "formats/getsize.h"
#include "platform/intuimessage.h"
#include "platform/pointerstate.h"
#include "platform/services.h"
#include "project/himage.h"
#include "projectfile/projectload.h"
#include "requester/aidropmsg.h"
#include "requester/contact.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"

#include <cstdlib>
#include <cstring>

namespace {

// The requester under the pointer answers 42 when it takes the files.
bool OfferToRequester(char const* files)
{
    HReq* req = TestContactWindow(ReelX, ReelY);
    if (!req)
        return false;
    int x = ReelX - req->left, y = ReelY - req->top;
    if (req->coordinatesFunction)
        req->coordinatesFunction(req, ReelX, ReelY, &x, &y);
    // With a menu under the pointer the position sent is relative to that menu; otherwise it is
    // relative to the requester and the id is 0.
    HMenu* g = req->findMenuFunction ? req->findMenuFunction(req, x, y) : nullptr;
    AIDropMsg msg{};
    msg.gadget.id = g ? g->id : 0;
    msg.gadget.x = double(g ? x - g->left : x);
    msg.gadget.y = double(g ? y - g->top : y);
    msg.gadget.buttons = BoutonG + 2 * BoutonD;
    msg.gadget.device = &HImage.device;
    msg.gadget.qualifiers = QualifierWord();
    msg.files = files;
    return req->messageFunction && req->messageFunction(req, 218, &msg) == kAIDropTaken;
}

void LoadDropped(char* name)
{
    char* restoreAt = nullptr;
    char* path = DroppedFileName(name, &restoreAt);
    int w = 0, h = 0;
    // A project the load refuses has said why: the drop ends there.
    if (GetSize(path, &w, &h) >= 0)
        (void)Project_Load(path);
    else
        VLBeep();
    // The walk in GereDroppedFiles steps on by strlen. With the quote of "a" still replaced by a
    // zero, it would land on the entry's real terminator, take it for the end of the list and skip
    // the remaining files.
    if (restoreAt)
        *restoreAt = '"';
}

} // namespace

char* DroppedFileName(char* name, char** restoreAt)
{
    if (restoreAt)
        *restoreAt = nullptr;
    if (*name == '"')
        ++name;
    size_t n = std::strlen(name);
    // Blanks are only passed over to find a closing quote; a name without one keeps them.
    while (n > 0 && (name[n - 1] == ' ' || name[n - 1] == '\t'))
        --n;
    if (n > 0 && name[n - 1] == '"') {
        name[n - 1] = 0;
        if (restoreAt)
            *restoreAt = name + n - 1;
    }
    return name;
}

void GereDroppedFiles(IntuiMessage* message)
{
    char* files = message->FileList;
    message->FileList = nullptr;
    if (!files)
        return;
    if (!OfferToRequester(files)) {
        for (char* name = files; *name; name += std::strlen(name) + 1) {
            LoadDropped(name);
        }
    }
    std::free(files);
}
