// Bookmarks: marked frames of the current project's time line (its marks list,
// kept ascending without repeats), the keyboard actions that edit them, move
// between them and select the images between them.
#pragma once

template <class T>
class cArray;

void Key_BookmarkSet();
void Key_BookmarkClear();
void Key_BookmarkToggle();
void Key_BookmarkNext();
void Key_BookmarkPrev();
// Called by the layer panel's time line.
void Key_SelectImagesBetwinBookmarks();

// The parts of the actions, on a list.
// Inserts frame in order; false when it is there already or no memory is left
// (the list is then as it was).
bool BookmarkInsert(cArray<int>& marks, int frame);
// Removes frame; false when it is not there.
bool BookmarkRemove(cArray<int>& marks, int frame);
// The bookmark Next (Previous) moves to from current; false when none.
bool BookmarkNextFrame(cArray<int> const& marks, int current, int* target);
bool BookmarkPrevFrame(cArray<int> const& marks, int current, int* target);
// The images to select between the bookmarks around current, on a layer from
// start to stop; selected tells whether first and last hold the present image
// selection. False when nothing is to be selected.
bool BookmarkSelection(cArray<int> const& marks, int start, int stop, int current, bool selected, int* first,
                       int* last);
