// TimeCodeGenerator: a frame number or time code written on every frame as a
// line of outline text on a box: the project's own frame, a counter running
// with the rendered frames from a start (up or down), or a keyed time code.
// On the canvas the text's place is a path handle and its size a height handle.
#pragma once

#include "filterstack/filterclass.h"
#include "filterstack/parameterenum.h"

namespace nFilterStack {

class cParameterBool;
class cParameterBoundedDouble;
class cParameterColorAlpha;
class cParameterFont;
class cParameterGroup;
class cParameterGroupEnum;
class cParameterPoint2;
class cParameterSeparator;
class cParameterTimeCode;

class cFSFTimeCodeGenerator : public cFilter {
    VELMORA_FILTER_CLASS(cFSFTimeCodeGenerator)
public:
    enum eTCMode : int { kAsFrameNumber = 0, kTimeCode = 1 };
    enum eSource : int { kProjectFrame = 0, kCounter = 1, kKeyed = 2 };

    explicit cFSFTimeCodeGenerator(cStack* stack);
    ~cFSFTimeCodeGenerator() override = default;

    void ResetAllValues() override;
    void ResetParameter(cParameter* parameter) override;
    bool IsInPlace() const override { return true; }
    void Render(RGBABlock* dst, cRenderContext const& context) override;
    using cFilter::Render;
    cMetaContext* InstallMeta() override;

    // The text of a frame of the render.
    cWString Text(cRenderContext const& context) const;

    cParameterGroupEnum* source = nullptr;
    cParameterGroup* projectGroup = nullptr;
    cParameterGroup* counterGroup = nullptr;
    cParameterGroup* keyedGroup = nullptr;
    cParameterEnum<eTCMode>* counterDisplay = nullptr;
    cParameterTimeCode* counterStart = nullptr;
    cParameterBoundedDouble* counterRate = nullptr;
    cParameterBool* countsDown = nullptr;
    cParameterEnum<eTCMode>* keyedDisplay = nullptr;
    cParameterTimeCode* keyedTime = nullptr;
    cParameterBoundedDouble* keyedRate = nullptr;
    cParameterFont* font = nullptr;
    cParameterBoundedDouble* size = nullptr;
    cParameterPoint2* position = nullptr;
    cParameterColorAlpha* textColour = nullptr;
    cParameterColorAlpha* backColour = nullptr;
    cParameterSeparator* separator = nullptr;
};

} // namespace nFilterStack
