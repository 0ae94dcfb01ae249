// The shape mode record: the least of it that the shell uses until shape modes exist.
#pragma once

struct ToolContext;

struct NewFoncDraw {
    ToolContext* Context = nullptr;
    // Removes what the mode drew as preview.
    void (*EffaceDrawPreview)(NewFoncDraw* mode) = nullptr;
};
