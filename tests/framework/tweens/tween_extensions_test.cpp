/*
 * Checks the geometry behind the tween extensions and then the tweens themselves. The curve, orbit
 * and figure-eight calculations are first tested as plain functions with points worked out by
 * hand. The fixture then runs tweens on scene objects and compares positions or label texts after
 * a counted number of frames. Linear easing is set where a halfway value is compared with a curve,
 * so that elapsed time equals the curve parameter. The last tests cover tweens whose target is
 * destroyed and the random range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/json_io.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"
#include "framework/tweens/tween_extensions.h"
#include "framework/tweens/tween_implementations/bezier_curve.h"
#include "framework/tweens/tween_implementations/eight_shape_tween_parameters.h"
#include "framework/utils/random_float.h"

using namespace engine;
using corvant::plinth::tweens::TweenExtensions;
using corvant::plinth::utils::RandomFloat;
namespace impl = corvant::plinth::tweens::tween_implementations;

namespace {

constexpr float kPi = 3.1415927f;

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class TweenExtensionsTest : public ::testing::Test {
  protected:
    TweenExtensionsTest() { engine.SetFailFast(true); }
    // A frame is 1/60 s, so 30 frames make half a second; the frame counts below are chosen to
    // land on known fractions of a tween.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.f / 60.f);
    }
    Engine engine;
};

TEST(BezierCurveTest, EvaluatesByRepeatedInterpolation) {
    const Vec3 a{0, 0, 0}, b{2, 4, 0}, c{4, 0, 2};
    impl::BezierCurve three({a, b, c});
    // At 0.5 the weights of three points are 0.25, 0.5 and 0.25, which gives {2, 2, 0.5} here.
    ExpectNear(three.Evaluate(0.5f), a * 0.25f + b * 0.5f + c * 0.25f);
    ExpectNear(three.Evaluate(-3.f), a);  // clamped
    ExpectNear(three.Evaluate(7.f), c);
    impl::BezierCurve two({a, c});
    ExpectNear(two.Evaluate(0.3f), Vec3::Lerp(a, c, 0.3f));
    // With a single point there is nothing to interpolate, so the result is that point for any
    // parameter.
    impl::BezierCurve one({b});
    for (float t : {0.f, 0.4f, 1.f}) ExpectNear(one.Evaluate(t), b);
    // A curve without points is refused on construction, so Evaluate never meets an empty list.
    EXPECT_THROW(impl::BezierCurve(std::vector<Vec3>{}), InvalidOperationError);
}

TEST(CurveToTargetParametersTest, OffsetsFollowTheTurnedDirection) {
    impl::CurveToTargetParameters p;
    EXPECT_TRUE(p.IsStraightLine());
    // The values are the position along the line, the sideways offset and an absolute offset of
    // zero. One such point is enough to make the path count as curved.
    p.offsetPoints.push_back({0.5f, 1.f, {}});
    EXPECT_FALSE(p.IsStraightLine());
    using Points = std::vector<Vec3>;
    const Points fixed = p.GetPoints({0, 0, 0}, {4, 0, 0});
    ASSERT_EQ(fixed.size(), 3u);
    // Halfway along is {2, 0, 0}. The direction +x turned a quarter counter-clockwise is +y, so an
    // offset of 1 gives {2, 1, 0}.
    ExpectNear(fixed[1], {2, 1, 0});
    p.scaleByDistance = true;
    // The offset is now multiplied by the distance of 4, so the point rises to y = 4.
    ExpectNear(p.GetPoints({0, 0, 0}, {4, 0, 0})[1], {2, 4, 0});
    // scaleRatio scales fixed offsets; absolute offsets add as they are.
    p.scaleByDistance = false;
    p.scaleRatio = 3.f;
    p.offsetPoints[0].offsetAbsolute = {0, 0, 5};
    // The line goes up from y 1 to 3, so its middle is {1, 2, 0} and the turned direction is -x.
    // An offset of 1 times ratio 3 gives x = -2, and the absolute part adds 5 to z without the
    // ratio.
    ExpectNear(p.GetPoints({1, 1, 0}, {1, 3, 0})[1], {-2, 2, 5});

    impl::CurveToTargetParameters designed;
    ReadJson(designed, R"({"scaleRatio": 2, "offsetPoints": [{"position": 0.25, "offset": -1}]})",
             "fx/curve.json");
    ASSERT_EQ(designed.offsetPoints.size(), 1u);
    // A quarter of the way is x = 1; offset -1 times ratio 2 puts the point 2 below the line.
    ExpectNear(designed.GetPoints({0, 0, 0}, {4, 0, 0})[1], {1, -2, 0});
}

TEST_F(TweenExtensionsTest, CurveToTargetFliesAlongTheOffsetCurve) {
    auto* piece = engine.CreateObject("Piece");
    impl::CurveToTargetParameters p;
    p.offsetPoints.push_back({0.5f, 1.f, {}});
    Tween t = TweenExtensions::DoCurveToTarget(*piece, {4, 0, 0}, 1.f, p).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(t.Duration(), 1.f);
    Frames(30);
    // The control points are the start twice, the offset point, then the target.
    impl::BezierCurve expected({{0, 0, 0}, {0, 0, 0}, {2, 1, 0}, {4, 0, 0}});
    // The cubic weights at 0.5 are 1/8, 3/8, 3/8 and 1/8. Both start points are zero, so the piece
    // is at x = 2 * 3/8 + 4 / 8 = 1.25 and y = 0.375.
    ExpectNear(piece->position(), expected.Evaluate(0.5f));
    Frames(30);
    ExpectNear(piece->position(), {4, 0, 0}, 1e-6f);

    // No offsets: a straight move of the given duration.
    auto* straight = engine.CreateObject("Straight");
    // No ease is set here, so the default one applies, and the halfway check below depends on it.
    Tween line = TweenExtensions::DoCurveToTarget(*straight, {0, 3, 0}, 0.5f,
                                                  impl::CurveToTargetParameters{});
    EXPECT_FLOAT_EQ(line.Duration(), 0.5f);
    Frames(15);
    EXPECT_NEAR(straight->position().x, 0.f, 1e-6f);
    // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75, and 0.75 of 3 is 2.25.
    EXPECT_NEAR(straight->position().y, 2.25f, 1e-4f);  // out-quad half-way
    Frames(15);
    // Compared exactly: the end must be the target itself, with no rounding left over.
    EXPECT_EQ(straight->position(), (Vec3{0, 3, 0}));
}

TEST_F(TweenExtensionsTest, BezierMovesInTheWorldAndInTheLayout) {
    auto* o = engine.CreateObject("O");
    // Must come before the tween, because the object's own position becomes the first control
    // point in front of the two that are passed.
    o->SetPosition({1, 0, 0});
    TweenExtensions::DoMoveBezier(*o, 1.f, {{1, 2, 0}, {3, 2, 0}}).SetEase(Ease::Linear);
    auto* ui = engine.CreateObject("Badge");
    auto* rect = ui->AddComponent<RectTransform>();
    rect->SetAnchoredPosition({0, 0});
    TweenExtensions::DoMoveBezierAnchored(*rect, 1.f, {{0, 100}, {100, 100}}).SetEase(Ease::Linear);
    Frames(30);
    impl::BezierCurve world({{1, 0, 0}, {1, 2, 0}, {3, 2, 0}});
    // With the weights 0.25, 0.5 and 0.25 this is {1.5, 1.5, 0}.
    ExpectNear(o->position(), world.Evaluate(0.5f));
    // From {0, 0} the halfway point is x = 0.25 * 100 = 25 and y = 0.5 * 100 + 0.25 * 100 = 75.
    EXPECT_NEAR(rect->anchoredPosition().x, 25.f, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition().y, 75.f, 1e-3f);
    Frames(30);
    ExpectNear(o->position(), {3, 2, 0}, 1e-6f);
    EXPECT_EQ(rect->anchoredPosition(), (Vec2{100, 100}));
}

TEST_F(TweenExtensionsTest, OrbitPointsAndTheOrbitMove) {
    const Vec3 c{1, 1, 1};
    // Without a start and an axis the orbit begins straight up and turns counter-clockwise in the
    // xy plane, so 180 degrees lies below the centre and 90 degrees to its left.
    ExpectNear(impl::OrbitCalculations::OrbitPoint(c, 180.f, 2.f), c + Vec3{0, -2, 0});
    ExpectNear(impl::OrbitCalculations::OrbitPoint({}, 90.f, 1.f), {-1, 0, 0});
    // A start of any length is a direction; an axis of no length turns nothing.
    ExpectNear(impl::OrbitCalculations::OrbitPoint({}, 90.f, 1.f, {0, 5, 0}, {0, 0, 1}),
               {-1, 0, 0});
    ExpectNear(impl::OrbitCalculations::OrbitPoint({}, 90.f, 2.f, {1, 0, 0}, {0, 0, 0}), {2, 0, 0});
    impl::OrbitParams params;
    params.radius = 3;
    params.start = {1, 0, 0};
    params.axis = {0, 1, 0};
    // The overload taking OrbitParams must agree with the one taking radius, start and axis
    // separately.
    ExpectNear(impl::OrbitCalculations::OrbitPoint(c, 90.f, params),
               impl::OrbitCalculations::OrbitPoint(c, 90.f, 3.f, {1, 0, 0}, {0, 1, 0}));

    auto* moon = engine.CreateObject("Moon");
    // The moon is not placed on the circle beforehand; the orbit sets its position from centre and
    // angle.
    TweenExtensions::DOOrbitAround(*moon, c, 1.f, 270.f, impl::OrbitParams{}).SetEase(Ease::Linear);
    Frames(20);  // a third of the way: 90 degrees
    ExpectNear(moon->position(), c + Vec3{-1, 0, 0});
    Frames(40);
    // 270 degrees counter-clockwise from the top is the right-hand side.
    ExpectNear(moon->position(), c + Vec3{1, 0, 0});
}

TEST_F(TweenExtensionsTest, FigureEightTracesOnceAndEndsAtItsOrigin) {
    const Vec3 origin{2, 3, 4};
    const Vec2 size{1.5f, 0.5f};
    // Sideways the path follows the sine of one full turn and vertically the sine of two. At 0.25
    // that is sin 90 = 1 and sin 180 = 0, the right-hand tip.
    ExpectNear(impl::EightShapeTweenParameters::EightShape(origin, size, 0.25f),
               origin + Vec3{1.5f, 0, 0});
    // At 0.125 the sideways part is sin 45 and the vertical part sin 90, so the height is at its
    // full 0.5.
    ExpectNear(impl::EightShapeTweenParameters::EightShape(origin, size, 0.125f),
               origin + Vec3{std::sin(kPi / 4) * 1.5f, 0.5f, 0});
    ExpectNear(
        impl::EightShapeTweenParameters::EightShape(origin, size, 0.25f, {0, 0, 1}, {1, 0, 0}),
        origin + Vec3{0, 0, 1.5f});

    auto* o = engine.CreateObject("Firefly");
    o->SetPosition(origin);
    Tween t = TweenExtensions::DOEightShape(*o, size, 2.f).SetEase(Ease::Linear);
    // 30 frames are a quarter of the 2 s tween, which is the tip computed above.
    Frames(30);
    ExpectNear(o->position(), origin + Vec3{1.5f, 0, 0});
    Frames(90);
    ExpectNear(o->position(), origin, 1e-5f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenExtensionsTest, NumberCountersCountOnBothKindsOfLabel) {
    auto* label = engine.CreateObject("Score")->AddComponent<Text>();
    label->SetText("5");
    TweenExtensions::DoNumberText(*label, 25, 1.f, false).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_EQ(label->text(), "5");  // started from the shown number
    // 30 frames in all: 5 + 20 * 0.5 = 15.
    Frames(29);
    EXPECT_EQ(label->text(), "15");
    Frames(30);
    EXPECT_EQ(label->text(), "25");

    // A number with a unit does not read as a number: the count starts from 0.
    auto* meters = engine.CreateObject("Meters")->AddComponent<TextMesh>();
    meters->SetText("57m");
    TweenExtensions::DoNumberTextFormatted(*meters, "{0}m", 10, 0.5f, false).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_EQ(meters->text(), "0m");
    // One frame more than the rest of the half second needs, so the final value has been written.
    Frames(30);
    EXPECT_EQ(meters->text(), "10m");

    auto* down = engine.CreateObject("Down")->AddComponent<TextMesh>();
    down->SetText("3");
    TweenExtensions::DoNumberText(*down, -3, 0.5f, true);
    Frames(31);
    EXPECT_EQ(down->text(), "-3");

    struct Case {
        const char* text;
        int value;
    };
    // Surrounding spaces and one sign are accepted. Whatever is not a whole number that fits an
    // int gives 0: a unit, an empty text, a decimal, too many digits or two signs.
    for (const Case& c : {Case{"42", 42}, Case{"  -7 ", -7}, Case{"+8", 8}, Case{"57m", 0},
                          Case{"", 0}, Case{"1.5", 0}, Case{"99999999999", 0}, Case{"+-2", 0}}) {
        EXPECT_EQ(TweenExtensions::ParseNumber(c.text), c.value) << c.text;
    }
}

TEST_F(TweenExtensionsTest, ExtensionTweensStopWithWhatTheyMove) {
    auto* label = engine.CreateObject("Label")->AddComponent<Text>();
    Tween counter = TweenExtensions::DoNumberText(*label, 100, 1.f, true);
    auto* o = engine.CreateObject("O");
    Tween eight = TweenExtensions::DOEightShape(*o, {1, 1}, 1.f);
    Frames(5);
    // Here just the label component is destroyed, while the next line destroys a whole object;
    // both must end their tween.
    engine.Destroy(label);
    engine.Destroy(o);
    Frames(2);
    EXPECT_FALSE(counter.IsActive());
    EXPECT_FALSE(eight.IsActive());
}

TEST_F(TweenExtensionsTest, RandomFloatDrawsWithinItsRangeOrAlwaysMax) {
    RandomFloat r;
    ReadJson(r, R"({"min": 2, "max": 3})", "fx/random.json");
    bool sawDifferent = false;
    const float first = r.Value();
    for (int i = 0; i < 200; ++i) {
        const float v = r.Value();
        EXPECT_GE(v, 2.f);
        EXPECT_LE(v, 3.f);
        // Set once a draw differs from the first one, so a constant value inside the range would
        // not pass.
        sawDifferent |= v != first;
    }
    EXPECT_TRUE(sawDifferent);
    r.AlwaysMax = true;
    // AlwaysMax skips the draw, so the result is exactly 3.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(r.Value(), 3.f);
}

}  // namespace
