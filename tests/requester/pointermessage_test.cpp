// A pointer or button message becomes the current pointer sample with its
// buttons and its qualifier keys.
#include "platform/intuimessage.h"
#include "project/himage.h"
#include "requester/pointermessage.h"

#include <gtest/gtest.h>

namespace {

TEST(PointerMessage, TheSampleCarriesTheButtonsAndTheQualifierKeys)
{
    IntuiMessage m{};
    m.Class = kMsgButton;
    m.Code = kLeftPressed;
    m.Qualifier = kQualShift | kQualControl | 0x100u;
    PointerMessageButtons(&m, 1);
    EXPECT_EQ(HImage.device.Buttons & 7u, 1u);
    EXPECT_EQ(HImage.device.Qualifiers, 3u);
    m.Code = kLeftReleased;
    m.Qualifier = kQualCommand;
    PointerMessageButtons(&m, 1);
    EXPECT_EQ(HImage.device.Buttons & 7u, 0u);
    EXPECT_EQ(HImage.device.Qualifiers, 8u);
}

} // namespace
