// The point handle: it follows the snapped pointer from the raw press, keeps
// a 3D point's depth, and ignores parameters that are not points.
#include "stackfixture.h"

#include "filterstack/meta/metahandle.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/parameterpoint.h"
#include "raster/pointdevice.h"

using namespace nFilterStack;

namespace {

class cPointFilter : public cFilter {
public:
    cPointFilter() : cFilter(nullptr, cWString(L"Points"), cWString(L"Points"), true)
    {
        flat = new cParameterPoint2(this, cWString(L"Flat"), cPathPoint2D{10, 20, 1}, false, 0,
                                    cParameter::eDisplayDefault, cWString());
        deep = new cParameterPoint3(this, cWString(L"Deep"), cPathPoint3D{10, 20, 7, 2}, false, 0,
                                    cParameter::eDisplayDefault, cWString());
        amount = new cParameterDouble(this, cWString(L"Amount"), 1.0, false, 0, cParameter::eDisplayDefault,
                                      cWString(), cWString(), 0.1);
        AddParameter(flat);
        AddParameter(deep);
        AddParameter(amount);
    }
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return nStackTest::kTestClassA; }
    cAuid BinAUID() const override { return nStackTest::kTestBin; }

    cParameterPoint2* flat;
    cParameterPoint3* deep;
    cParameterDouble* amount;
};

cPointDevice Sample(double rawX, double rawY, double x, double y)
{
    cPointDevice d;
    d.RawX = rawX;
    d.RawY = rawY;
    d.X = x;
    d.Y = y;
    d.Buttons = 1;
    return d;
}

TEST(MetaHandle, FollowsTheSnappedPointerFromTheRawPress)
{
    cPointFilter filter;
    for (bool three : {false, true}) {
        SCOPED_TRACE(three);
        cMetaHandle handle(three ? static_cast<cParameter*>(filter.deep) : filter.flat, 0, cWString(), 0);
        auto at = [&] {
            if (three) {
                cPathPoint3D v = filter.deep->Value();
                EXPECT_EQ(v.z, 7.0);
                EXPECT_EQ(v.interpolation, 2);
                return cPoint2D(v.x, v.y);
            }
            cPathPoint2D v = filter.flat->Value();
            EXPECT_EQ(v.interpolation, 1);
            return cPoint2D(v.x, v.y);
        };
        cPoint2D found;
        EXPECT_FALSE(handle.Nearest(Sample(0, 0, 0, 0), found));
        EXPECT_EQ(found.x, 10);
        EXPECT_EQ(found.y, 20);

        cPointDevice d = Sample(5.2, 7.9, 5, 8);
        handle.Down(&d);
        d = Sample(9.3, 8.2, 9, 8);
        handle.Drag(&d);
        EXPECT_NEAR(at().x, 13.8, 1e-12);
        EXPECT_NEAR(at().y, 20.1, 1e-12);
        d = Sample(12.4, 2.9, 12, 3);
        handle.Up(&d); // the release moves like one more step
        EXPECT_NEAR(at().x, 16.8, 1e-12);
        EXPECT_NEAR(at().y, 15.1, 1e-12);
        handle.GlobalDrag(cPoint2D(-6.8, 4.9));
        EXPECT_NEAR(at().x, 10, 1e-12);
        EXPECT_NEAR(at().y, 20, 1e-12);
    }
}

TEST(MetaHandle, AHandleOnAnotherParameterIsNeverFoundAndChangesNothing)
{
    cPointFilter filter;
    cMetaHudContext context(&filter);
    cMetaHandle* handle = context.AddHandle(filter.amount, 1, cWString(L"A"), 5);
    EXPECT_EQ(handle->Context(), &context);
    cPointDevice d = Sample(0, 0, 0, 0); // where it is drawn
    cPoint2D p;
    EXPECT_EQ(context.LocatePoint(&d, p), nullptr);
    handle->Down(&d);
    d = Sample(5, 5, 5, 5);
    handle->Drag(&d);
    EXPECT_EQ(filter.amount->Value(), 1.0);
}

struct cHits {
    std::vector<cMetaObject const*> seen;
    void Hit(cMetaObject const* o) { seen.push_back(o); }
};

TEST(MetaHandle, DownCallsTheSelectCallbackAndResetTheResetCallback)
{
    cPointFilter filter;
    cMetaHandle handle(filter.flat, 0, cWString(), 0);
    cHits selected, reset;
    EXPECT_FALSE(handle.HasReset());
    handle.Reset(); // nothing to call
    handle.Select(cMetaObject::tCallback(&selected, &cHits::Hit));
    handle.Reset(cMetaObject::tCallback(&reset, &cHits::Hit));
    cPointDevice d = Sample(1, 1, 1, 1);
    handle.Down(&d);
    handle.Reset();
    EXPECT_TRUE(handle.HasReset());
    EXPECT_EQ(selected.seen, (std::vector<cMetaObject const*>{&handle}));
    EXPECT_EQ(reset.seen, (std::vector<cMetaObject const*>{&handle}));
}

} // namespace
