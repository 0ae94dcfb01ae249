/*
 * Paints a text gadget into its requester's image in layers: frame and fill, text, unit,
 * selection, caret. The order matters, since the later layers are drawn over the text. Painting
 * also updates the field: the margins are set and Scroll may change cursor and firstVisible, so
 * these hold values that match the picture only after a draw. Caret, selection and scrolled text
 * appear only while the field is HImage.activeMenu.
 */
#include "core/clock.h"
#include "core/wstring.h"
#include "platform/textdrawing.h"
#include "platform/textfit.h"
#include "project/himage.h"
#include "raster/clipdraw.h"
#include "raster/draw.h"
#include "raster/rgbablock.h"
#include "requester/aiguicolor.h"
#include "requester/caretblink.h"
#include "requester/gadgetdraw.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/textselection.h"

#include <algorithm>

namespace nGadgetDraw {

namespace {

// Keeps the cursor inside the text and scrolls so that the text left of the
// cursor fits the field.
void Scroll(HMenuText* tf, int l, int r)
{
    // A negative cursor means there is none: the text shows from its start, and the selection and
    // caret are skipped later.
    if (tf->cursor < 0) {
        tf->firstVisible = 0;
        return;
    }
    const cWString& text = tf->text;
    tf->cursor = std::min(tf->cursor, text.Length());
    tf->firstVisible = std::min(tf->firstVisible, tf->cursor);
    const int room = (r - l) - 2 * tf->leftMargin;
    // With l 10, r 110 and a margin of 3, room is 94 pixels. The test for a positive room also
    // ends the loop below: at the latest firstVisible reaches the cursor, where no text is left to
    // measure.
    if (StringLength(text) > room && room > 0) {
        while (TextLength(text.Chars() + std::max(tf->firstVisible, 0), tf->cursor - std::max(tf->firstVisible, 0)) >
               room)
            ++tf->firstVisible;
    } else {
        tf->firstVisible = 0;
    }
    tf->firstVisible = std::max(tf->firstVisible, 0);
}

// Contrast colour for the selected characters of a read-only field.
Pixel ReadOnlySelection(Pixel colour)
{
    // Inverts the top two bits of a channel, sets the next two and clears the low four, so 0
    // becomes 240 and 255 becomes 48. The alpha is forced to 255.
    const Pixel c = ~((colour & 0xC0C0C0C0u) | 0x0F0F0F0Fu);
    return nPixel::Make(255, nPixel::Red(c), nPixel::Green(c), nPixel::Blue(c));
}

} // namespace

void DrawTextField(HReq* req, HMenu* g, Pixel colour)
{
    RGBABlock* img = req->image;
    const cAIGUIColor& scheme = *AIGUIColor();
    const int l = g->left, t = g->top, r = g->right, b = g->bottom;
    if (!(g->kind & kMenuFlat)) {
        HRectBlock(img, l, t, r, b, colour);
        ClipDrawBlock(img, l, t, r, t, kFrameGrey);
        ClipDrawBlock(img, l, t, l, b, kFrameGrey);
        ClipDrawBlock(img, l, b, r, b, kFrameGrey);
        ClipDrawBlock(img, r, t, r, b, kFrameGrey);
    } else {
        HRectBlock(img, l, t, r, b, req->background);
    }
    HMenuText* tf = g->text;
    if (!tf)
        return;
    // The margins must be set before Scroll, which computes the room from them.
    tf->leftMargin = 3;
    tf->topMargin = 5;
    Scroll(tf, l, r);

    const cWString& text = tf->text;
    const bool readOnly = (tf->options & kTextReadOnly) != 0;
    // A field colour of 0 stands for the scheme's colour.
    const Pixel own = tf->colour ? tf->colour : scheme.mGadgetTextSelectable;
    const Pixel ink = readOnly ? scheme.mGadgetTextOutside : own;
    const int x0 = l + tf->leftMargin, y0 = t + tf->topMargin;
    // With l 10 and r 110 the text starts at 13 and is clipped after 108, which leaves 96 pixels
    // for a closed field's text and unit together.
    const int cx0 = l + 1, cy0 = t + 1, cx1 = r - 2, cy1 = b - 1;
    const bool open = HImage.activeMenu == g;
    // Typed into, the field scrolls to the caret; otherwise a number longer
    // than the field shows rounded to fewer decimals, and other text ends in
    // "..." so that it does not look whole.
    const cWString visible =
        open ? cWString(text.Chars() + tf->firstVisible) : FitNumberText(text, cx1 - x0 + 1 - StringLength(tf->unit));
    HTextClipTrans(img, x0, y0, visible, ink, cx0, cy0, cx1, cy1);
    if (tf->unit.Length() > 0)
        HTextClipTrans(img, x0 + StringLength(visible), y0, tf->unit, ink, cx0, cy0, cx1, cy1);

    // Selection and caret are measured from the start of the whole text, so the width scrolled out
    // on the left is subtracted from both.
    const int scrolled = TextLength(text, tf->firstVisible);
    if (open && TextSelectionStart >= 0 && TextSelectionStart != tf->cursor && tf->cursor >= 0) {
        // The selection may run either way from its start, and both ends are cut to the text
        // length because the text can be shorter than the stored start.
        const int lo = std::min(std::min(TextSelectionStart, tf->cursor), text.Length());
        const int hi = std::min(std::max(TextSelectionStart, tf->cursor), text.Length());
        if (hi > lo) {
            const cWString part(text.Chars() + lo, hi - lo);
            HTextClip(img, x0 + TextLength(text, lo) - scrolled, y0, part,
                      readOnly ? ReadOnlySelection(ink) : req->background, own, cx0, cy0, cx1, cy1);
        }
    }
    if (open && tf->cursor >= 0) {
        if (CaretShown(tf->openedAt, nOS::CurrentTime())) {
            const int x = x0 + TextCaretPosition(text, tf->cursor) - scrolled;
            HRectClipBlock(img, x, y0 - 2, x, y0 + 9, kBlack, cx0, cy0, cx1, cy1);
        }
    }
}

} // namespace nGadgetDraw
