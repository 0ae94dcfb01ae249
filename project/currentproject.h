// What the sequences and source clips need of the open projects: the current
// project's pixel ratio and page size, a project's size and its layers' sequences.
//
// Without a current project: ratio 1.0, sizes 0 x 0, no layers.
#pragma once

class cMultiProject;
class cVoidArrayPtr;

double CurrentProjectPixelRatio();
// The size of the current page; false (and 0 x 0) when no project is open.
bool CurrentPageSize(int* w, int* h);
// A project's width and height (the current project for null).
void ProjectSize(cMultiProject* project, int* w, int* h);
// Appends the sequence (cPackAnim*) of every layer of the project that has one.
void ProjectLayerSequences(cMultiProject* project, cVoidArrayPtr& out);
