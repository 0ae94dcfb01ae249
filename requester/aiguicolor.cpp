#include "requester/aiguicolor.h"

namespace {

constexpr Pixel Grey(unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(255, r, g, b);
}

cAIGUIColor sgAIGUIColor;

} // namespace

// Until the localised defaults are read, the built-in grey scheme.
cAIGUIColor::cAIGUIColor()
    : mZoomBackground(Grey(144, 144, 144)), mDesktopBackground(Grey(144, 144, 144)),
      mReqOutlineOut(Grey(0, 0, 0)), mReqOutlineInLight(Grey(255, 255, 255)), mReqOutlineInDark(Grey(80, 80, 80)),
      mReqBackground(Grey(144, 144, 144)), mReqDragBar(Grey(10, 36, 106)), mReqDragBarSelected(Grey(10, 36, 106)),
      mReqTitle(Grey(255, 255, 255)), mReqSystem1(Grey(192, 192, 192)), mReqSystem2(Grey(192, 192, 192)),
      mGadgetTextInside(Grey(0, 0, 0)), mGadgetTextOutside(Grey(0, 0, 0)),
      mGadgetTextSelectable(Grey(255, 255, 191)), mGadgetTextBackground(Grey(128, 128, 128)),
      mGadgetDefault(Grey(168, 168, 152)), mGadgetDefaultSelected(Grey(170, 170, 170)),
      mGadgetDefaultOver(Grey(168, 168, 152)), mGadgetDefaultInvert(Grey(128, 128, 128)),
      mGadgetAction(Grey(156, 156, 168)), mGadgetActionSelected(Grey(220, 220, 232)),
      mGadgetActionOver(Grey(156, 156, 168)), mGadgetDialog(Grey(152, 168, 168)),
      mGadgetDialogSelected(Grey(216, 232, 232)), mGadgetDialogOver(Grey(152, 168, 168)),
      mGadgetDrag(Grey(156, 168, 156)), mGadgetDragSelected(Grey(220, 232, 220)), mGadgetDragOver(Grey(156, 168, 156)),
      mGadgetStat(Grey(168, 168, 152)), mGadgetStatSelected(Grey(255, 255, 191)), mGadgetStatOver(Grey(168, 168, 152)),
      mGadgetSlider(Grey(156, 168, 156)), mGadgetSliderSelected(Grey(220, 232, 220)),
      mGadgetSliderOver(Grey(156, 168, 156)), mGadgetTabs(Grey(168, 168, 152)),
      mGadgetTabsSelected(Grey(255, 255, 191)), mGadgetTabsOver(Grey(168, 168, 152)), mGadgetTabsText(Grey(0, 0, 0)),
      mGadgetTabsTextSelected(Grey(0, 0, 0)), mGadgetSeparatorDark(Grey(0, 0, 0)),
      mGadgetSeparatorLight(Grey(208, 208, 208)), mMenuShortcut(Grey(255, 255, 255)),
      mGadgetElementCurrent(Grey(170, 170, 170)), mGadgetElementDefault(Grey(128, 128, 128)),
      mGadgetElementBehavior(Grey(80, 80, 80))
{
}

cAIGUIColor* AIGUIColor()
{
    return &sgAIGUIColor;
}
