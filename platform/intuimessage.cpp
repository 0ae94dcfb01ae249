/*
 * Keeps input messages in a doubly linked list that producers append to at the tail and GetMsg
 * drains from the head. When the list is empty, GetMsg, PeekMsg and Wait call the installed pump,
 * whose handler may queue messages that they then find there. A message taken by GetMsg belongs to
 * the caller until ReplyMsg, and its file list has to be freed separately.
 */
#include "platform/intuimessage.h"

#include "core/clock.h"
#include "core/wstring.h"
#include "platform/keymap.h"
#include "platform/waketime.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

struct QueueNode {
    IntuiMessage* message;
    QueueNode* next;
    QueueNode* previous;
};

// Head and tail are either both null or both set; each link and unlink below keeps that and the
// count in step.
QueueNode* sgHead = nullptr;
QueueNode* sgTail = nullptr;
int sgCount = 0;
tEventPump sgPump = nullptr;

IntuiMessage* PopHead()
{
    QueueNode* node = sgHead;
    if (!node)
        return nullptr;
    sgHead = node->next;
    if (sgHead)
        sgHead->previous = nullptr;
    else
        sgTail = nullptr;
    --sgCount;
    IntuiMessage* message = node->message;
    delete node;
    return message;
}

void FreeMessage(IntuiMessage* message)
{
    delete message;
}

bool Pump(int timeoutMs)
{
    return sgPump ? sgPump(timeoutMs) : false;
}

} // namespace

IntuiMessage* NewIntuiMessage()
{
    IntuiMessage* message = new IntuiMessage;
    std::memset(static_cast<void*>(message), 0, sizeof *message);
    // Set after the memset, which would otherwise wipe it. The cleared FileList stays null, so
    // freeing it later is harmless.
    message->Device = cPointDevice();
    message->PointerMode = 1;
    // The message is already queued while the caller fills it, so nothing may drain the queue in
    // between.
    QueueNode* node = new QueueNode{message, nullptr, sgTail};
    if (sgTail)
        sgTail->next = node;
    else
        sgHead = node;
    sgTail = node;
    ++sgCount;
    return message;
}

void DropLastIntuiMessage()
{
    QueueNode* node = sgTail;
    if (!node)
        return;
    sgTail = node->previous;
    if (sgTail)
        sgTail->next = nullptr;
    else
        sgHead = nullptr;
    --sgCount;
    FreeMessage(node->message);
    delete node;
}

IntuiMessage* GetMsg(int acceptFiles)
{
    for (;;) {
        if (sgHead) {
            IntuiMessage* message = PopHead();
            if (message->Class == kMsgDroppedFiles && acceptFiles == 0) {
                std::free(message->FileList);
                FreeMessage(message);
                continue;
            }
            return message;
        }
        // A handled event need not queue a message, so the head is checked again after the pump.
        if (!Pump(0) || !sgHead)
            return nullptr;
    }
}

IntuiMessage const* PeekMsg()
{
    if (!sgHead)
        Pump(0);
    return sgHead ? sgHead->message : nullptr;
}

int Wait(int kind)
{
    if (sgHead)
        return 1;
    if (!(kind & (kWaitBriefly | kWaitForDue)))
        return Pump(-1) ? 1 : 0;
    double const now = nOS::CurrentTime();
    double end = WakeTime();
    // Written as a negated comparison so that a wake time that is not a number also gives way to
    // the brief limit.
    if ((kind & kWaitBriefly) && !(end < now + kBriefWait))
        end = now + kBriefWait;
    int ms = -1;
    if (end <= now)
        ms = 0;
    else if (std::isfinite(end))
        ms = (end - now) * 1000.0 >= INT_MAX ? INT_MAX : int(std::ceil((end - now) * 1000.0 - 1e-6));
    if (Pump(ms))
        return 1;
    if (nOS::CurrentTime() >= WakeTime())
        ClearWakeTime();
    return 0;
}

void ReplyMsg(IntuiMessage* message)
{
    FreeMessage(message);
}

cWString DeadKeyConvert(IntuiMessage const* message)
{
    if (!message || (message->Code & kKeyReleased))
        return cWString();
    int key = int(message->Code);
    if (key == kVK_Return || key == kVK_ANSI_KeypadEnter)
        return cWString(L"\r");
    if (key == kVK_Delete)
        return cWString(L"\b");
    if (IsSilentKey(key) || message->Character == 0)
        return cWString();
    wchar_t text[2] = {wchar_t(message->Character), 0};
    return cWString(text);
}

char* PackFileList(char const* const* paths, int count)
{
    // Four closing zero bytes, the first being the empty path that ends the list. "/a" and "/bc"
    // take 3 + 4 + 4 = 11 bytes.
    std::size_t bytes = 4;
    for (int i = 0; i < count; ++i)
        bytes += std::strlen(paths[i]) + 1;
    char* list = static_cast<char*>(std::malloc(bytes));
    if (!list)
        return nullptr;
    char* at = list;
    for (int i = 0; i < count; ++i) {
        std::size_t n = std::strlen(paths[i]);
        std::memcpy(at, paths[i], n + 1);
        at += n + 1;
    }
    std::memset(at, 0, 4);
    return list;
}

void QueueDroppedFiles(char const* const* paths, int count)
{
    // Packed before a message is made, so running out of memory leaves the queue untouched.
    char* list = PackFileList(paths, count);
    if (!list)
        return;
    IntuiMessage* message = NewIntuiMessage();
    message->Class = kMsgDroppedFiles;
    message->Code = 0;
    message->FileList = list;
}

void QueueWakeMessage()
{
    IntuiMessage* message = NewIntuiMessage();
    message->Class = kMsgWake;
}

int IntuiMessageCount()
{
    return sgCount;
}

void FlushIntuiMessages()
{
    while (IntuiMessage* message = PopHead()) {
        if (message->Class == kMsgDroppedFiles)
            std::free(message->FileList);
        FreeMessage(message);
    }
}

void SetEventPump(tEventPump pump)
{
    sgPump = pump;
}
