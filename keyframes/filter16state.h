// The state of the keyframed panel frame, shared by its files.
#pragma once

#include "core/functor.h"
#include "core/wstring.h"

struct HReq;
struct KeyList;

typedef int (*tFilterMsg)(HReq* req, int msg, void* data);

struct cFilter16State {
    KeyList* keys = nullptr;     // the current filter key list
    HReq* req = nullptr;         // the open keyframed panel
    tFilterMsg message = nullptr; // its filter's message function
    cFunctor1<double> imageChange;
    cFunctor1<double> keyChange;
    cFunctor1r<double, double> keyToImage;
    cFunctor0 keyRefresh;
    int lockImageChange = 0;     // nesting depth
    int needRefresh = 0;         // frame changes not applied yet
    // From the open flags.
    int noPath = 0, noFile = 0, noTBar = 0, noExport = 0, motion = 0, customSave = 0;
    int windowWidth = 185;       // the menu bar's width
    int posX = 100, posY = 100;  // the panel's place, kept between openings
    // The folders of the two file browsers ("Path", "KXPath").
    cWString keyFilePath;
    cWString motionFilePath;
};

cFilter16State& Filter16State();

// Height of the top bar.
constexpr int kFilterTopBar = 41;
