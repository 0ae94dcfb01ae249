/*
 * Turns SDL events into the program's input messages. HandleSDLEvent dispatches by type: pointer
 * events get a mouse message that pen data may then refine, while keys go to HandleKey, which
 * takes the text that follows out of SDL's queue itself. Modifiers, the drop in progress and the
 * registered event types live in file-level variables without a lock, so events belong on one
 * thread and must be handled in queue order.
 */
#include "platform/inputevents.h"

#include "platform/eventloop.h"
#include "platform/intuimessage.h"
#include "platform/keymap.h"
#include "platform/screen.h"
#include "platform/tablet.h"
#include "platform/xitablet.h"

#include <SDL2/SDL.h>

#include <string>
#include <vector>

namespace {

unsigned sgMods = 0;
// While false, the next CurrentMods call asks SDL and keeps the answer.
bool sgModsKnown = false;
unsigned sgWakeType = 0;
unsigned sgTickType = 0;
bool sgDropping = false;
std::vector<std::string> sgDropped;

unsigned CurrentMods()
{
    // The flags normally come from key events: events pushed by the headless functions carry their
    // own modifiers, which SDL_GetModState would not show.
    if (!sgModsKnown) {
        sgMods = SDL_GetModState();
        sgModsKnown = true;
    }
    return sgMods;
}

// The code points of UTF-8 text; a malformed sequence gives U+FFFD.
std::vector<char32_t> DecodeUTF8(char const* text)
{
    std::vector<char32_t> out;
    auto const* s = reinterpret_cast<unsigned char const*>(text);
    while (*s) {
        unsigned c = *s++;
        // The lead byte tells how many bytes follow: 0xE2 >> 4 is 14, so two. A stray continuation
        // byte such as 0x80 matches no pattern and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) {
            out.push_back(0xFFFD);
            continue;
        }
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool bad = false;
        for (int i = 0; i < extra; ++i) {
            // The closing 0 fails this test too, so a sequence cut short does not read past the
            // end. The failing byte is not consumed and starts the next character.
            if ((*s & 0xC0) != 0x80) {
                bad = true;
                break;
            }
            // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (*s++ & 0x3F);
        }
        if (bad || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = 0xFFFD;
        out.push_back(cp);
    }
    return out;
}

void SetPosition(IntuiMessage* m, int x, int y)
{
    // 16.16 fixed point at the pixel's centre: x = 10 gives 688128, which is 10.5. Device holds
    // the same point as floating point.
    m->MouseX = std::int32_t(x * 65536 + 32768);
    m->MouseY = std::int32_t(y * 65536 + 32768);
    m->Device.X = x + 0.5;
    m->Device.Y = y + 0.5;
}

IntuiMessage* NewPointerMessage(std::uint32_t cls, std::uint32_t code, int x, int y, bool secondary)
{
    IntuiMessage* m = NewIntuiMessage();
    m->Class = cls;
    m->Code = code;
    SetPosition(m, x, y);
    m->Qualifier = QualifiersFromSDL(CurrentMods());
    // Values for a plain mouse; ApplyPen must run after this, or they would overwrite the pen's.
    m->Pressure = 255;
    m->Size = 0;
    m->Device.Device = 0;
    m->Device.Buttons = secondary ? 2 : 1;
    return m;
}

// A pen's channels into the pointer sample of the message; answers whether
// the message's secondary button must be ignored.
bool ApplyPen(SDL_Event const& event, IntuiMessage* m)
{
    TabletProximityRec proximity;
    TabletPointRec point;
    if (!XiTabletTake(event, proximity, point))
        return false;
    TabletProximity(proximity);
    return TabletApplyPoint(m, point);
}

void QueueTextKey(char32_t c)
{
    IntuiMessage* m = NewIntuiMessage();
    m->Class = kMsgKey;
    m->Code = kVK_TextInput;
    m->Character = c;
    m->Qualifier = QualifiersFromSDL(CurrentMods());
}

void HandleKey(SDL_KeyboardEvent const& key)
{
    // Stored before the modifier keys return below: they queue no message of their own but change
    // the qualifiers of later ones.
    sgMods = key.keysym.mod;
    sgModsKnown = true;
    int scancode = key.keysym.scancode;
    if (IsModifierScancode(scancode))
        return;
    int mac = MacKeyFromScancode(scancode);
    if (mac < 0)
        return;
    bool const down = key.type == SDL_KEYDOWN;

    char32_t character = 0;
    // SDL's key symbol is a code point unless the mask bit marks a key without a character: the A
    // key gives 'a', F1 leaves 0.
    if (!(key.keysym.sym & SDLK_SCANCODE_MASK) && key.keysym.sym > 0 && key.keysym.sym < 0x110000)
        character = char32_t(key.keysym.sym);
    std::vector<char32_t> more;
    if (down) {
        // The text a key types follows its key event.
        SDL_Event next;
        // Peeks first and removes the event only if it is text, so it is not delivered a second
        // time and other events keep their place. If something else comes between, the text later
        // arrives as separate kVK_TextInput messages.
        if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
            next.type == SDL_TEXTINPUT &&
            SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1) {
            std::vector<char32_t> text = DecodeUTF8(next.text.text);
            if (!text.empty()) {
                // The key's message takes the first character and the rest follow it: "ab" gives
                // the key with 'a', then a text message with 'b'.
                character = text[0];
                more.assign(text.begin() + 1, text.end());
            }
        }
    }

    IntuiMessage* m = NewIntuiMessage();
    m->Class = kMsgKey;
    m->Code = std::uint32_t(mac) + (down ? 0 : kKeyReleased);
    m->Character = character;
    m->Qualifier = QualifiersFromSDL(sgMods);
    for (char32_t c : more)
        QueueTextKey(c);
}

void HandleWindow(SDL_WindowEvent const& w)
{
    switch (w.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        HScreenExposed();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MOVED:
        HScreenWindowChanged();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // Modifiers may have changed while another window had the keyboard, so the next message
        // asks SDL afresh.
        sgModsKnown = false;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        // The window stays open: the shell asks the user first. No button is
        // pressed for it, so that no loop waits for a release that never comes.
        RequestQuit();
        break;
    default:
        break;
    }
}

void EndDrop()
{
    if (!sgDropped.empty()) {
        // The pointers borrow from sgDropped, which must therefore be cleared after the call and
        // not before.
        std::vector<char const*> paths;
        for (std::string const& p : sgDropped)
            paths.push_back(p.c_str());
        QueueDroppedFiles(paths.data(), int(paths.size()));
    }
    sgDropped.clear();
    sgDropping = false;
}

} // namespace

unsigned QualifiersFromSDL(unsigned mods)
{
    unsigned q = 0;
    if (mods & KMOD_SHIFT)
        q |= kQualShift;
    if (mods & KMOD_CTRL)
        q |= kQualControl;
    if (mods & KMOD_ALT)
        q |= kQualOption;
    if (mods & KMOD_GUI)
        q |= kQualCommand;
    return q;
}

// Gives the left-hand keys, since qualifiers do not keep the side: a right Shift turned into
// qualifiers and back becomes KMOD_LSHIFT.
unsigned SDLModsFromQualifiers(unsigned qualifiers)
{
    unsigned mods = 0;
    if (qualifiers & kQualShift)
        mods |= KMOD_LSHIFT;
    if (qualifiers & kQualControl)
        mods |= KMOD_LCTRL;
    if (qualifiers & kQualOption)
        mods |= KMOD_LALT;
    if (qualifiers & kQualCommand)
        mods |= KMOD_LGUI;
    return mods;
}

void SetWakeEventType(unsigned type)
{
    sgWakeType = type;
}

unsigned WakeEventType()
{
    return sgWakeType;
}

void SetTickEventType(unsigned type)
{
    sgTickType = type;
}

unsigned TickEventType()
{
    return sgTickType;
}

void ResetInputState()
{
    sgMods = 0;
    // Marked as known so that no modifiers are assumed held, without asking SDL, until a key event
    // or a focus change.
    sgModsKnown = true;
    sgDropping = false;
    sgDropped.clear();
}

void HandleSDLEvent(SDL_Event const& event)
{
    switch (event.type) {
    case SDL_MOUSEMOTION: {
        IntuiMessage* m = NewPointerMessage(kMsgPointerMoved, 0, event.motion.x, event.motion.y, false);
        ApplyPen(event, m);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        bool secondary = event.button.button == SDL_BUTTON_RIGHT;
        // Code stays 0 until the pen has been applied, because that decides which button the
        // message reports.
        IntuiMessage* m = NewPointerMessage(kMsgButton, 0, event.button.x, event.button.y, secondary);
        // The eraser reports primary-button codes.
        if (ApplyPen(event, m))
            secondary = false;
        m->Code = event.type == SDL_MOUSEBUTTONDOWN ? (secondary ? kRightPressed : kLeftPressed)
                                                    : (secondary ? kRightReleased : kLeftReleased);
        break;
    }
    case SDL_MOUSEWHEEL: {
        IntuiMessage* m = NewPointerMessage(kMsgWheel, 0, event.wheel.mouseX, event.wheel.mouseY, false);
        // A flipped wheel reports opposite signs, so a y of 1 becomes -1 here.
        int flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        m->WheelX = event.wheel.x * flip;
        m->WheelY = event.wheel.y * flip;
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event.key);
        break;
    case SDL_TEXTINPUT:
        for (char32_t c : DecodeUTF8(event.text.text))
            QueueTextKey(c);
        break;
    case SDL_DROPBEGIN:
        sgDropped.clear();
        sgDropping = true;
        break;
    case SDL_DROPFILE:
        if (event.drop.file) {
            // The path is copied because the event's string belongs to the receiver, who must free
            // it.
            sgDropped.emplace_back(event.drop.file);
            SDL_free(event.drop.file);
        }
        // A file outside a begin and complete pair is delivered at once, as a drop of one.
        if (!sgDropping)
            EndDrop();
        break;
    case SDL_DROPTEXT:
        // Dropped text is not used, but its string still has to be freed.
        SDL_free(event.drop.file);
        break;
    case SDL_DROPCOMPLETE:
        EndDrop();
        break;
    case SDL_WINDOWEVENT:
        HandleWindow(event.window);
        break;
    case SDL_QUIT:
        RequestQuit();
        break;
    case SDL_RENDER_TARGETS_RESET:
        // The render targets lost their contents, so a rectangle of 1048576 a side is reported as
        // changed to cover the whole screen.
        HScreenChanged(0, 0, 1 << 20, 1 << 20);
        break;
    default:
        // The wake type is known only at run time, so it cannot be a case label; 0 means none is
        // set. A tick also ends up here and queues nothing.
        if (sgWakeType && event.type == sgWakeType)
            QueueWakeMessage();
        break;
    }
}
