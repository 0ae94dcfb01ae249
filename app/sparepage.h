// The spare page: a second image the size of the page, to keep a copy of the
// page or to swap with it.
#pragma once

// Copies the page into the spare (made when missing). With ask, an existing
// spare is replaced only when the user agrees.
void GereCopyToSwapEx(int ask);
void GereCopyToSwap();
// Exchanges the page and the spare (made when missing): 0, or -1 when the spare
// cannot be made.
int GereSwap();
// Discards the spare after the user agreed; answers the tool's last answer.
int GereSKILL();
