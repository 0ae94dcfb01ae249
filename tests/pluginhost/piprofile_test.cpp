// A plug-in's editable curve: presets, its values read back to front, and
// storing it in a configuration section.
#include "hostfixture.h"

#include "colour/curves/profileeditor.h"
#include "core/fileconfig.h"
#include "keyframes/keyframehooks.h"
#include "pluginhost/piprofile.h"

namespace {

class Profiles : public HostTest {
protected:
    // The curve editors' presets, made by the first editor, go with the test.
    void TearDown() override
    {
        CloseProfileList();
        HostTest::TearDown();
    }
};

PIProfile* Alloc(FakeRecord& record, int preset)
{
    return reinterpret_cast<PIProfile*>(record.Call(kPIAllocProfile, {Word("Curve"), preset}));
}

TEST_F(Profiles, PresetsAndValuesBackToFront)
{
    FakeRecord record;
    struct Case {
        int preset;
        std::vector<float> values; // count 3
    };
    for (Case const& c : {Case{0, {0, 0, 0}}, {1, {0, 0.5f, 1}}, {2, {1, 0.5f, 0}}, {3, {1, 1, 1}}}) {
        PIProfile* p = Alloc(record, c.preset);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->version, 36);
        std::vector<float> values(3, -1);
        EXPECT_EQ(p->evaluate(p, values.data(), 3), 1);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(values[std::size_t(i)], c.values[std::size_t(i)], 1e-4) << c.preset << " " << i;
        p->release(p);
    }
    PIProfile* p = Alloc(record, 3);
    std::vector<float> values(6, -1);
    EXPECT_EQ(p->evaluate(p, values.data(), 5), 1);
    EXPECT_EQ(values, (std::vector<float>{1, 1, 1, 1, 1, -1})); // nothing past the count
    EXPECT_EQ(p->evaluate(p, values.data(), 0), 1);
    EXPECT_EQ(values[0], 1); // count 0 writes nothing
    values[0] = -1;
    EXPECT_EQ(p->evaluate(p, values.data(), 1), 1);
    EXPECT_EQ(values[0], 1);
    p->release(p);
}

int gChanged = 0;

TEST_F(Profiles, CurvesKeepInASectionAndTellThePlugInWhenLoaded)
{
    static cFileConfig file;
    file.CleanAll();
    cKeyframeHooks hooks;
    hooks.configFile = [](cConfigPrefs*) { return &file; };
    SetKeyframeHooks(hooks);
    FakeRecord record;
    PIProfile* from = Alloc(record, 2);
    PIProfile* to = Alloc(record, 1);
    gChanged = 0;
    to->changed = [](intptr_t data, int) { gChanged += int(data); };
    to->data = 7;
    EXPECT_EQ(to->load(to, nullptr, "Empty"), 0); // nothing stored yet
    EXPECT_EQ(gChanged, 0);
    EXPECT_NE(from->save(from, nullptr, "Plug"), 0);
    EXPECT_NE(to->load(to, nullptr, "Plug"), 0);
    EXPECT_EQ(gChanged, 7);
    float values[2] = {};
    to->evaluate(to, values, 2);
    EXPECT_EQ(values[0], 1); // now falling, as the saved one
    EXPECT_EQ(values[1], 0);
    from->release(from);
    to->release(to);
    SetKeyframeHooks(cKeyframeHooks());
}

} // namespace
