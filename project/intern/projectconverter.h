// Builds a new project out of an existing one at another page size, pixel ratio,
// field order, frame rate and orientation, over a range of frames. The source is
// never changed.
#pragma once

#include "raster/field.h"

#include <string>

class cMultiProject;
class cPackAnim;

class cProjectConverter {
public:
    // Converts at once: on return `done` tells whether every layer was converted.
    // The new project (`result`, listed, not current, possibly half built) belongs
    // to the caller. pixelRatio is the stored (inverse) aspect of the new project.
    cProjectConverter(cMultiProject* source, int width, int height, nField::eFieldOrder fieldOrder,
                      double frameRate, bool stretchToProjectRate, bool timeInterpolation, double pixelRatio,
                      bool correctAspect, int rotation, bool stretchImage, int first, int last,
                      std::string const& word);
    cProjectConverter(cProjectConverter const&) = delete;
    cProjectConverter& operator=(cProjectConverter const&) = delete;

    // The source's name without an earlier conversion suffix, then " - word - "
    // and the first number ("%2d") that no open project's name bears.
    std::string NewName(std::string const& word) const;
    // Images i0..i1 of a layer's sequence as count images of the new page; null
    // when the user stopped it or it failed.
    cPackAnim* ConvertAnim(cPackAnim* sequence, int i0, int i1, int count);

    cMultiProject* mSource;
    int mFittedWidth, mFittedHeight;
    int mWidth, mHeight;
    nField::eFieldOrder mFieldOrder;
    double mFrameRate;
    bool mStretchToProjectRate;
    bool mTimeInterpolation;
    double mPixelRatio;
    bool mCorrectAspect;
    int mRotation;
    bool mStretchImage;
    cMultiProject* mResult = nullptr;
    bool mDone = false;

private:
    bool Turned() const { return mRotation % 180 != 0; }
    void FitSize();
    // Converts every layer into the new project; false on failure.
    bool ConvertLayers(int first, int last);
    void CarrySettings();
};
