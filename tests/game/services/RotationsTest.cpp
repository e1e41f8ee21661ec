#include "game/services/Rotations.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

/// The same rotation: components equal up to the sign of the whole quaternion. (Angles taken
/// through acos are too coarse near zero for float quaternions.)
void expectSame(Quaternion a, Quaternion b, const char* what) {
  const float sign = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0.f ? -1.f : 1.f;
  EXPECT_NEAR(a.x, sign * b.x, 1e-5f) << what;
  EXPECT_NEAR(a.y, sign * b.y, 1e-5f) << what;
  EXPECT_NEAR(a.z, sign * b.z, 1e-5f) << what;
  EXPECT_NEAR(a.w, sign * b.w, 1e-5f) << what;
}

void expectNear(Vector3 a, Vector3 b, float tol, const char* what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST(RotationsTest, LookRotationPointsForwardAndKeepsUpUpward) {
  const Vector3 directions[] = {{0, 0, 1}, {1, 0, 0},     {0, 0, -1},  {-3, 0, 4},
                                {1, 2, 3}, {0, -1, 0.2f}, {0.3f, 5, 0}};
  for (const Vector3 d : directions) {
    const Quaternion q = lookRotation(d);
    expectNear(q * Vector3{0, 0, 1}, normalized(d), 1e-5f, "forward");
    const Vector3 up = q * Vector3{0, 1, 0};
    EXPECT_GE(up.y, -1e-6f) << "up stays on the upper side";
    EXPECT_NEAR(dot(q * Vector3{1, 0, 0}, Vector3::up()), 0.f, 1e-5f) << "no roll: right stays level";
  }
  // Turning the nose right by 90 degrees is the Euler rotation (0, 90, 0).
  expectSame(lookRotation({1, 0, 0}), Quaternion::euler(0, 90, 0), "rotation");
  // A nose 45 degrees up is a negative rotation about x (positive x lowers the nose).
  expectSame(lookRotation({0, 1, 1}), Quaternion::euler(-45, 0, 0), "rotation");
}

TEST(RotationsTest, LookRotationOfDegenerateDirections) {
  EXPECT_EQ(lookRotation({0, 0, 0}), Quaternion::identity());
  for (const Vector3 d : {Vector3{0, 1, 0}, Vector3{0, -2, 0}}) {
    expectNear(lookRotation(d) * Vector3{0, 0, 1}, normalized(d), 1e-5f, "straight up or down");
  }
}

TEST(RotationsTest, SlerpMovesAlongTheShorterArcAndClampsItsFactor) {
  const Quaternion a = Quaternion::euler(0, 10, 0);
  const Quaternion b = Quaternion::euler(0, 110, 0);
  expectSame(slerp(a, b, 0.25f), Quaternion::euler(0, 35, 0), "rotation");
  expectSame(slerp(a, b, 0.f), a, "rotation");
  expectSame(slerp(a, b, 1.f), b, "rotation");
  expectSame(slerp(a, b, 7.f), b, "a factor above 1 counts as 1");
  expectSame(slerp(a, b, -1.f), a, "rotation");
  // The same rotation with the opposite sign is not a full turn away.
  const Quaternion minusB{-b.x, -b.y, -b.z, -b.w};
  expectSame(slerp(a, minusB, 0.5f), Quaternion::euler(0, 60, 0), "rotation");
  expectSame(slerp(a, a, 0.5f), a, "rotation");
}

}  // namespace
}  // namespace qf
