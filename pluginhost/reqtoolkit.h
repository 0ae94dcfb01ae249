// Requester toolkit calls that plug-in requesters need and that the toolkit
// does not offer yet: text fields, separators, frames, popup and invert
// buttons, check boxes, sliders, tabs, image and video gadgets, labels and
// help texts, renaming, resizing and the compass. Until a
// slot is filled its call does nothing and answers 0 (no gadget made).
#pragma once

#include "core/wstring.h"
#include "core/pixel.h"

#include <cstdint>

struct HReq;
struct RGBABlock;

struct cReqToolkitHooks {
    int (*renameReq)(HReq* req, char const* title) = nullptr;
    int (*resizeReq)(HReq* req, int x, int y, int w, int h) = nullptr;
    int (*removeButton)(HReq* req, int id) = nullptr;
    int (*setButtonName)(HReq* req, int id, unsigned long flags, char const* label) = nullptr;
    // Text fields.
    int (*addTextButton)(HReq* req, int id, int x, int y, int w, char const* label) = nullptr;
    int (*setTextButton)(HReq* req, int id, cWString const& text) = nullptr;
    cWString (*getTextButton)(HReq* req, int id) = nullptr;
    int (*setTextButtonUnit)(HReq* req, int id, cWString const& unit) = nullptr;
    int (*activateTextButton)(HReq* req, int id) = nullptr;
    int (*lockTextButton)(HReq* req, int id, int on) = nullptr;
    // Other gadget kinds.
    int (*addFrame)(HReq* req, int id, int x, int y, int w, int h, char const* label, int flag) = nullptr;
    int (*addVSeparator)(HReq* req, int id, int x, int y, int h) = nullptr;
    int (*addHSeparator)(HReq* req, int id, int x, int y, int w, char const* label) = nullptr;
    int (*addPopupButton)(HReq* req, int id, int x, int y, int w, int h, void const* list, int flat) = nullptr;
    int (*addInvertButton)(HReq* req, int id, int x, int y, int w, int h, char const* label) = nullptr;
    int (*addDialogButton)(HReq* req, int id, int x, int y, int w, int h, char const* label) = nullptr;
    int (*addDragButton)(HReq* req, int id, int x, int y, int w, int h, char const* label) = nullptr;
    int (*setButtonColor)(HReq* req, int id, Pixel colour) = nullptr;
    int (*addCheckBox)(HReq* req, int id, int x, int y, char const* label, int on) = nullptr;
    int (*changeCheckBox)(HReq* req, int id, int on) = nullptr;
    int (*addMiniSlider)(HReq* req, int id, int x, int y, char const* label) = nullptr;
    int (*addSlider)(HReq* req, int id, int x, int y, int w, int h, int flags, intptr_t const* values) = nullptr;
    int (*changeSlider)(HReq* req, int id, intptr_t const* values) = nullptr;
    int (*addTabs)(HReq* req, int id, int x, int y, int w, int h, int count, int selected,
                   char const* const* labels) = nullptr;
    int (*changeTabs)(HReq* req, int id, int selected) = nullptr;
    int (*changeButtonImage)(HReq* req, int id, RGBABlock* image, int own) = nullptr;
    RGBABlock* (*getButtonImage)(HReq* req, int id, intptr_t argument) = nullptr;
    int (*refreshButtonImage)(HReq* req, int id, int x, int y, int w, int h) = nullptr;
    int (*addVideoButton)(HReq* req, int id, int x, int y, int w, int h, intptr_t device, intptr_t a,
                          intptr_t b) = nullptr;
    // The compass.
    int (*compassOpen)(HReq* req, int id, double angle) = nullptr;
    void (*compassChange)(double angle) = nullptr;
    void (*compassClose)() = nullptr;
};

void SetReqToolkitHooks(cReqToolkitHooks const& hooks);
cReqToolkitHooks const& ReqToolkitHooks();
