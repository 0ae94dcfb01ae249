#include "filterstack/gui/doublegui.h"

#include "core/printf.h"
#include "filterstack/gui/fieldnumber.h"
#include "raster/backdrop.h"
#include "raster/rgbablock.h"
#include "requester/aimessage.h"
#include "requester/textfilters.h"

#include <climits>
#include <cmath>

namespace nFilterStack {

// ---- field and mini slider

cWString cParameterDoubleFieldGUI::FieldText() const
{
    return FieldNumber(mReq, mField, mTyped->Value() * Factor());
}

int cParameterDoubleFieldGUI::AIMsg(HReq* req, int msg, void* data)
{
    double& drag = DragValue();
    if (msg == kAIMsgValidateText && IsGadget(mField, data)) {
        AITextFilterReel(static_cast<AITextMsg*>(data)->text);
        return 1;
    }
    if (IsGadget(mSlider, data)) {
        if (msg == kAIMsgGadgetDown) {
            drag = mTyped->Value();
            return 1;
        }
        if (msg == kAIMsgMiniSlider) {
            drag += static_cast<AIGadgetMsg*>(data)->step * StepAmount();
            mTyped->AdjustValue(drag);
            ShowText(FieldNumber(mReq, mField, drag * Factor()));
            return 1;
        }
        if (msg == kAIMsgGadgetUp) {
            mTyped->AdjustValue(drag);
            ShowText(FieldNumber(mReq, mField, drag * Factor()));
            mTyped->ValueGUI(drag);
            return 1;
        }
    }
    if (msg == kAIMsgGadgetUp && IsGadget(mField, data)) {
        double v = AITextButtonReal(mReq, mField) / Factor();
        mTyped->AdjustValue(v);
        ShowText(FieldNumber(mReq, mField, v * Factor()));
        mTyped->ValueGUI(v);
        return 1;
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

double cParameterDoubleDefaultGUI::Factor() const
{
    double const factor = mTyped->ScaleFactor();
    return factor != 0.0 && std::isfinite(factor) ? factor : 1.0;
}

double& cParameterDoubleDefaultGUI::DragValue() const
{
    static double sValue = 0.0;
    return sValue;
}

double& cParameterDoublePercentGUI::DragValue() const
{
    static double sValue = 0.0;
    return sValue;
}

// ---- long slider

namespace {

double& SliderDrag()
{
    static double sValue = 0.0;
    return sValue;
}

} // namespace

cParameterDoubleSliderGUI::cParameterDoubleSliderGUI(cGroupGUI* group, cParameterDouble* parameter)
    : cSimpleParameterGUI(group, parameter), mLabelText(parameter->Name())
{
}

int cParameterDoubleSliderGUI::Shown(double v)
{
    if (!(std::fabs(v) >= 0.001))
        return 0;
    double const n = std::trunc(v * 255.0 + (v < 0.0 ? -0.5 : 0.5));
    if (n >= double(INT_MAX))
        return INT_MAX;
    if (n <= double(INT_MIN))
        return INT_MIN;
    return int(n);
}

int cParameterDoubleSliderGUI::Position(double v)
{
    if (!(std::fabs(v) >= 0.001))
        return 255;
    long long const p = 255LL + Shown(v);
    return int(p < 0 ? 0 : p > 510 ? 510 : p);
}

RGBABlock* cParameterDoubleSliderGUI::BuildBlock(int, int)
{
    return nullptr;
}

void cParameterDoubleSliderGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    int y = ctx.Y();
    int const x1 = ctx.Tab(1);
    cWString const& help = mParameter->HelpString();
    mLabel = TakeId(ctx);
    AIAddFlatButton(req, mLabel, x1, y, 20, 0, "");
    AISetButtonName(req, mLabel, 1, mLabelText);
    AISetButtonInfo(req, mLabel, help);
    double const v = mTyped->Value();
    mSlider = TakeId(ctx);
    AIAddSlider(req, mSlider, x1 + 20, y, 191, 0, 511, 1, 256, 0, 0, 0, 1);
    AISetButtonInfo(req, mSlider, help);
    AIChangeSlider(req, mSlider, 511, 1, Position(v), 0, 0, 0);
    mBackground = BuildBlock(191, 16);
    if (mBackground)
        AIChangeButtonImage(req, mSlider, mBackground, 0);
    mField = TakeId(ctx);
    AIAddTextButton(req, mField, x1 + 214, y, 45, "");
    AISetButtonInfo(req, mField, help);
    AISetTextButton(req, mField, cPrintf(L"%d", Shown(v)));
    AISetTextButtonUnit(req, mField, mParameter->UnitString());
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), ctx.Y(), 20);
    AddKeyNavButtons(ctx, y);
    ctx.AddToY(20);
}

void cParameterDoubleSliderGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideSlots(ctx, {&mLabel, &mField, &mSlider, &mSeparator}, 20);
    mBackground = nullptr;
}

void cParameterDoubleSliderGUI::ShowValue(double v)
{
    if (mField != -1)
        AISetTextButton(mReq, mField, cPrintf(L"%d", Shown(v)));
    if (mSlider != -1)
        AIChangeSlider(mReq, mSlider, 511, 1, Position(v), 0, 0, 0);
}

int cParameterDoubleSliderGUI::AIMsg(HReq* req, int msg, void* data)
{
    double& drag = SliderDrag();
    if (msg == kAIMsgValidateText && IsGadget(mField, data)) {
        AITextFilterInteger(static_cast<AITextMsg*>(data)->text);
        return 1;
    }
    if (IsGadget(mSlider, data)) {
        if (msg == kAIMsgGadgetDown) {
            drag = mTyped->Value();
            return 1;
        }
        if (msg == kAIMsgSliderMove || msg == kAIMsgSliderRelease) {
            drag = (static_cast<AISliderMsg*>(data)->posX - 255) / 255.0;
            if (msg == kAIMsgSliderMove) {
                ShowValue(drag);
            } else {
                mTyped->AdjustValue(drag);
                mTyped->ValueGUI(drag);
            }
            return 1;
        }
    }
    if (msg == kAIMsgGadgetUp && IsGadget(mField, data)) {
        drag = AIGetTextButton(mReq, mField).ToInt() / 255.0;
        mTyped->AdjustValue(drag);
        ShowValue(drag);
        mTyped->ValueGUI(drag);
        return 1;
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

void cParameterDoubleSliderGUI::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    cParameterGUI::ParameterChanged(reason);
    ShowValue(mTyped->Value());
}

// ---- coloured ramps

cParameterDoubleSliderRampGUI::cParameterDoubleSliderRampGUI(cGroupGUI* group, cParameterDouble* parameter,
                                                             wchar_t const* letter, Pixel left, Pixel right)
    : cParameterDoubleSliderGUI(group, parameter), mLeft(left), mRight(right)
{
    mLabelText = cWString(letter);
}

RGBABlock* cParameterDoubleSliderRampGUI::BuildBlock(int width, int height)
{
    RGBABlock* block = AllocBlock(width, height);
    if (block)
        HDegrad(block, mRight, mLeft);
    return block;
}

namespace {

constexpr Pixel Rgb(unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(255, r, g, b);
}

} // namespace

cParameterDoubleSliderTemperatureGUI::cParameterDoubleSliderTemperatureGUI(cGroupGUI* group, cParameterDouble* p)
    : cParameterDoubleSliderRampGUI(group, p, L"T", Rgb(255, 128, 0), Rgb(0, 128, 255))
{
}

cParameterDoubleSliderMagentaGUI::cParameterDoubleSliderMagentaGUI(cGroupGUI* group, cParameterDouble* p)
    : cParameterDoubleSliderRampGUI(group, p, L"M", Rgb(66, 255, 66), Rgb(192, 3, 192))
{
}

cParameterDoubleSliderRedGUI::cParameterDoubleSliderRedGUI(cGroupGUI* group, cParameterDouble* p)
    : cParameterDoubleSliderRampGUI(group, p, L"R", Rgb(0, 255, 255), Rgb(255, 0, 0))
{
}

cParameterDoubleSliderGreenGUI::cParameterDoubleSliderGreenGUI(cGroupGUI* group, cParameterDouble* p)
    : cParameterDoubleSliderRampGUI(group, p, L"G", Rgb(255, 0, 255), Rgb(0, 255, 0))
{
}

cParameterDoubleSliderBlueGUI::cParameterDoubleSliderBlueGUI(cGroupGUI* group, cParameterDouble* p)
    : cParameterDoubleSliderRampGUI(group, p, L"B", Rgb(255, 255, 0), Rgb(0, 0, 255))
{
}

cParameterDoubleSliderLumaGUI::cParameterDoubleSliderLumaGUI(cGroupGUI* group, cParameterDouble* p)
    : cParameterDoubleSliderRampGUI(group, p, L"L", Rgb(0, 0, 0), Rgb(255, 255, 255))
{
}

cParameterDoubleSliderAlphaGUI::cParameterDoubleSliderAlphaGUI(cGroupGUI* group, cParameterDouble* p)
    : cParameterDoubleSliderRampGUI(group, p, L"A", Rgb(0, 0, 0), Rgb(255, 255, 255))
{
}

} // namespace nFilterStack
