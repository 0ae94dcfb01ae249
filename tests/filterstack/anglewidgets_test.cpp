/*
 * Drives the default widgets of angle, rotation and quaternion parameters and checks both the text
 * they show and the moment a value reaches the parameter. A test creates a parameter, Show builds
 * its widget, and Press, Send and Type pass gadget messages to it. Pressing and moving a slider
 * changes the fields alone, while the release or typed text writes the parameter. The last test
 * works on the parameter itself, with its keys and its saved form.
 */
#include "widgetfixture.h"

#include "filterstack/gui/anglegui.h"
#include "filterstack/gui/quaterniongui.h"
#include "filterstack/gui/rotationgui.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterquaternion.h"
#include "core/fileconfig.h"
#include "filterstack/parameterrotation.h"

#include <string>

using namespace nWidgetTest;

namespace {

class AngleWidgets : public Widgets {
protected:
    cParameterAngle* NewAngle(double v)
    {
        return new cParameterAngle(filter.get(), cWString(L"Angle"), v, false, 0, cParameter::eDisplayDefault,
                                   cWString());
    }
    // Calls the widget's message handler directly with a pointer position, so Show must have run
    // first. The handler's answer is passed back.
    int Press(int id, double x, double y, int msg = kAIMsgGadgetDown)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.x = x;
        m.y = y;
        return widget->AIMsg(req, msg, &m);
    }
};

TEST_F(AngleWidgets, AnglesShowTurnsAndDegreesTruncatedTowardsZero)
{
    // The angle is split by truncating division: 1000 = 2 * 360 + 280, and -200 has 0 turns.
    // 359.999 stays in turn 0, yet its two printed decimals round to 360.00. 1e12 holds more turns
    // than an int can, so the turns stop at the int limit while the degrees still show the true
    // remainder, 280.
    struct {
        double angle;
        char const* turns;
        char const* degrees;
    } const cases[] = {{1000, "2", "280.00"},  {-200, "0", "-200.00"}, {450, "1", "90.00"},
                       {-450, "-1", "-90.00"}, {-360, "-1", "0.00"},   {359.999, "0", "360.00"},
                       {1e12, "2147483647", "280.00"}, {-1e12, "-2147483648", "-280.00"}};
    for (auto const& c : cases) {
        cParameterAngle* p = NewAngle(c.angle);
        EXPECT_EQ(Show(p), 40);
        auto* w = static_cast<cParameterAngleDefaultGUI*>(widget);
        EXPECT_EQ(Text(w->TurnsId()), c.turns) << c.angle;
        EXPECT_EQ(Text(w->DegreesId()), c.degrees) << c.angle;
    }
}

TEST_F(AngleWidgets, TheCompassKeepsTheTurnAndWritesOnRelease)
{
    // 370 is one turn and 10 degrees, so a compass result must keep that turn.
    cParameterAngle* p = NewAngle(370);
    Show(p);
    auto* w = static_cast<cParameterAngleDefaultGUI*>(widget);
    // Straight above the centre: 90 degrees, in the value's turn.
    EXPECT_EQ(Press(w->CompassId(), 16, 0), 1);
    EXPECT_EQ(Text(w->DegreesId()), "90.00");
    EXPECT_EQ(Text(w->TurnsId()), "1");
    // The press has changed the fields but not yet the parameter; the release below writes 360 +
    // 90 = 450.
    EXPECT_EQ(p->Value(), 370.0);
    Press(w->CompassId(), 16, 0, kAIMsgGadgetUp);
    EXPECT_EQ(p->Value(), 450.0);

    // Turning past 0 counts turns: from 10 to 355 is -15 degrees.
    p->Value(10);
    Press(w->CompassId(), 31, 16); // right: 0 degrees
    EXPECT_EQ(Text(w->DegreesId()), "0.00");
    // 100 right of and 9 below the centre is about 5.14 degrees under the horizontal. The field
    // shows -5 and not 355, because the move continues downwards from 0.
    Press(w->CompassId(), 16 + 100, 16 + 9, kAIMsgGadgetTrack);
    EXPECT_EQ(Text(w->DegreesId()), "-5.00");
    // The centre pixel has the direction 0.
    EXPECT_EQ(w->Direction(16.7, 16.2), 0.0);

    // Typed turns and degrees write one angle; a slider writes only on release.
    AISetTextButton(req, w->TurnsId(), cWString(L"1"));
    // Setting the turns text sends no message by itself. The typed degrees make the widget read
    // both fields: 360 + 90 = 450.
    Type(w->DegreesId(), L"90");
    EXPECT_EQ(p->Value(), 450.0);
    Send(kAIMsgGadgetDown, w->TurnsSliderId());
    Send(kAIMsgMiniSlider, w->TurnsSliderId(), 1);
    EXPECT_EQ(Text(w->TurnsId()), "2");
    EXPECT_EQ(p->Value(), 450.0);
    Send(kAIMsgGadgetUp, w->TurnsSliderId());
    // The slider added one turn to the one shown: 2 * 360 + 90 = 810.
    EXPECT_EQ(p->Value(), 810.0);
}

TEST_F(AngleWidgets, RotationsSplitTheirAngleAndHonourTheLock)
{
    struct {
        double angle;
        char const* degrees;
        char const* turns;
    } const cases[] = {{1000, "280.00", "2"}, {-1000, "-280.00", "-2"}, {-720, "0.00", "-2"}, {-30, "-30.00", "0"}};
    for (auto const& c : cases) {
        auto* p = new cParameterRotationH(filter.get(), cWString(L"Heading"), cRotationAlign{c.angle, false}, false,
                                          0, cParameter::eDisplayDefault, cWString());
        EXPECT_EQ(Show(p), 40);
        auto* w = static_cast<cParameterRotationHPBDefaultGUI*>(widget);
        EXPECT_EQ(Text(w->DegreesId()), c.degrees) << c.angle;
        EXPECT_EQ(Text(w->TurnsId()), c.turns) << c.angle;
    }
    EXPECT_EQ(Hide(), 9 + 3);

    auto* p = new cParameterRotationB(filter.get(), cWString(L"Bank"), cRotationAlign{45, false}, false, 0,
                                      cParameter::eDisplayDefault, cWString());
    Show(p);
    auto* w = static_cast<cParameterRotationHPBDefaultGUI*>(widget);
    Send(kAIMsgGadgetDown, w->TurnsSliderId());
    // Three turns back from 45 is 45 - 1080 = -1035, which splits into -2 turns and -315 degrees.
    Send(kAIMsgMiniSlider, w->TurnsSliderId(), -3);
    EXPECT_EQ(Text(w->DegreesId()), "-315.00");
    EXPECT_EQ(Text(w->TurnsId()), "-2");
    Send(kAIMsgGadgetUp, w->TurnsSliderId());
    EXPECT_EQ(p->Value().angle, -1035.0);

    Send(kAIMsgGadgetUp, w->LockId());
    EXPECT_TRUE(p->Locked());
    EXPECT_EQ(AIGetCheckBox(req, w->LockId()), 1);
    AISetTextButton(req, w->TurnsId(), cWString(L"1"));
    Type(w->DegreesId(), L"90");
    // Locked, the parameter refuses the typed 450, and the degrees field goes back to the stored
    // value. The align box is refused in the same way.
    EXPECT_EQ(p->Value().angle, -1035.0);
    EXPECT_EQ(Text(w->DegreesId()), "-315.00");
    Send(kAIMsgGadgetUp, w->AlignId());
    EXPECT_FALSE(p->Value().align);
    // The lock has to be released first, or the align click after it would again change nothing.
    Send(kAIMsgGadgetUp, w->LockId());
    Send(kAIMsgGadgetUp, w->AlignId());
    EXPECT_TRUE(p->Value().align);
}

TEST_F(AngleWidgets, QuaternionComponentsAreEditedOneByOne)
{
    auto* p = new cParameterQuaternion(filter.get(), cWString(L"Turn"), cQuaternion(), false, 0,
                                       cParameter::eDisplayDefault, cWString());
    EXPECT_EQ(Show(p), 80);
    auto* w = static_cast<cParameterQuaternionDefaultGUI*>(widget);
    // Field 3 is w, which is 1 in the default quaternion.
    EXPECT_EQ(Text(w->FieldId(3)), "1");
    Send(kAIMsgGadgetDown, w->SliderId(0));
    // Seven slider steps make 0.07, a hundredth per step, and x stays 0 until the release.
    Send(kAIMsgMiniSlider, w->SliderId(0), 7);
    EXPECT_EQ(Text(w->FieldId(0)), "0.07");
    EXPECT_EQ(p->Value().x, 0.0);
    Send(kAIMsgGadgetUp, w->SliderId(0));
    EXPECT_DOUBLE_EQ(p->Value().x, 0.07);
    EXPECT_EQ(p->Value().w, 1.0);

    Type(w->FieldId(1), L"0.5");
    // Typing y must leave the x set before and w as they were.
    EXPECT_DOUBLE_EQ(p->Value().x, 0.07);
    EXPECT_EQ(p->Value().y, 0.5);
    EXPECT_EQ(Hide(), 14 + 3);
}

TEST_F(AngleWidgets, QuaternionsKeyEachComponentAndSaveThem)
{
    auto* p = new cParameterQuaternion(filter.get(), cWString(L"Turn"), cQuaternion(), false, 0,
                                       cParameter::eDisplayDefault, cWString());
    filter->AddParameter(p);
    EXPECT_EQ(p->Type(), cParameter::eQuaternion);
    EXPECT_EQ(p->KeyIDs().Count(), 4);
    nStackTest::MoveTo(filter.get(), 0);
    // The key at frame 0 is the identity. After the write at frame 10, x runs from 0 to 1 and w
    // from 1 to 0, each by itself, so both are 0.5 at frame 5.
    p->Value(cQuaternion(0, 0, 0, 1));
    p->KeysStateKButton();
    nStackTest::MoveTo(filter.get(), 10);
    p->Value(cQuaternion(1, 0, 0.5, 0));
    EXPECT_DOUBLE_EQ(p->ValueTime(5).x, 0.5);
    EXPECT_DOUBLE_EQ(p->ValueTime(5).w, 0.5);
    cFileConfig config;
    ASSERT_TRUE(p->Save(&config, L"F", L"Q_"));
    // Overwrites the value at frame 10, so the z of 0.5 read afterwards can come only from the
    // loaded entries.
    p->Value(cQuaternion());
    ASSERT_TRUE(p->Load(&config, L"F", L"Q_"));
    EXPECT_EQ(p->Value().z, 0.5);
}

} // namespace
