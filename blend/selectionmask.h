// The stencil selection of a project.
#pragma once

struct ByteBlock;

struct SelectionMask {
    ByteBlock* mask = nullptr;
    int empty = 1;
    // Frees the record with its mask.
    void (*free)(SelectionMask*) = nullptr;
};
