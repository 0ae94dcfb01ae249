// The active selection: the selection of the panel that has the focus (images,
// layers or keys of the layer panel). Its six action callbacks are what the edit
// keys (copy, cut, delete, select all) reach. Interface thread only.
#pragma once

struct ASelect;
using tSelectAction = void (*)(ASelect*);

struct ASelect {
    enum { kImages = 1, kLayers = 2, kKeys = 4 };

    int mType;       // kImages, kLayers or kKeys
    long mOwner;     // for the panel that made it; 0 at creation
    int mActive;     // 1 while it is the current selection
    void (*mActivate)(ASelect*);
    void (*mInactivate)(ASelect*);
    void (*mFree)(ASelect*);
    // Actions, no-ops until the owner sets them.
    tSelectAction mUnselect;
    tSelectAction mCopy;
    tSelectAction mCut;
    tSelectAction mPaste;
    tSelectAction mDelete;
    tSelectAction mSelectAll;
};

// The current selection, or null.
extern ASelect* CurrentSelection;

// Type not 0: a new selection of that type made current (the previous one ends
// first); null when it cannot be allocated. Type 0: ends the current selection
// and answers null. The caller keeps the record.
ASelect* ASelectNew(int type);
// The current selection's type, 0 when none.
int ASelectType();
// Run the current selection's copy / delete / select-all action: 1, or 0 when
// there is none.
int ASelectCopy();
int ASelectDel();
int ASelectAll();

void sel_void(ASelect*);
// Ends the current selection (another one) and makes this one current.
void sel_activate(ASelect* sel);
// When this one is current: not current any more, then its unselect action.
void sel_inactivate(ASelect* sel);
// Ends it when current, then frees it.
void sel_free(ASelect* sel);
