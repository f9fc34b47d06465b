/*
 * Vector, rotation, colour and smoothing helpers in which angles are degrees and forward is +z.
 * Euler and EulerAngles are a pair and must keep the same rotation order.
 */
#include "engine/base/math.h"

#include <glm/gtc/quaternion.hpp>

namespace fv {

// Red is the highest byte: 0xFF800040 gives red 1, green 0.502, blue 0 and alpha 0.251.
Color Color::Hex(unsigned rgba) {
    return {((rgba >> 24) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f, ((rgba >> 8) & 0xFF) / 255.0f,
            (rgba & 0xFF) / 255.0f};
}

Color Lerp(Color a, Color b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Quat AngleAxis(float degrees, Vec3 axisOf) {
    return glm::angleAxis(degrees * kDegToRad, Normalized(axisOf));
}

Quat Euler(Vec3 d) {
    // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
    return AngleAxis(d.y, axis::up) * AngleAxis(d.x, axis::right) * AngleAxis(d.z, axis::forward);
}

namespace {
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360, which must become 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

Vec3 EulerAngles(Quat q) {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    Mat4 m = glm::mat4_cast(glm::normalize(q));
    // Column-major: m[col][row]. Forward column is m[2], up column m[1], right column m[0].
    float sinX = -m[2][1];
    // Rounding can push the value just past 1, where asin gives NaN.
    sinX = Clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    // Near a pitch of 90 degrees up or down, yaw and roll turn about the same axis and can't be
    // told apart; the whole turn is then given to yaw.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    if (glm::length(forward) < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 right = glm::cross(up, forward);
    // When up is parallel to forward the cross product vanishes, so another axis supplies the
    // right vector.
    if (glm::length(right) < 1e-6f) right = glm::cross(axis::forward, forward);
    if (glm::length(right) < 1e-6f) right = axis::right;
    right = glm::normalize(right);
    Vec3 newUp = glm::cross(forward, right);
    glm::mat3 basis(right, newUp, forward);
    return glm::normalize(glm::quat_cast(basis));
}

float Angle(Quat a, Quat b) {
    // A quaternion and its negative are the same rotation, hence the absolute value; the dot
    // product is the cosine of half the angle.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

float Angle(Vec3 a, Vec3 b) {
    float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denominator < 1e-15f) return 0;
    return std::acos(Clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f)) * kRadToDeg;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-4f) return to;
    // With 90 degrees to go and 30 allowed, this goes a third of the way; the cap at 1 prevents
    // overshooting.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 delta = target - current;
    float length = glm::length(delta);
    if (length <= maxDelta || length < 1e-9f) return target;
    return current + delta / length * maxDelta;
}

float Repeat(float t, float length) {
    // Floor rounds down, so negatives wrap upwards: -30 with length 360 gives 330.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    // The short way round: from 350 to 10 gives 20, and from 10 to 350 wraps to 340 and becomes
    // -20.
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A cheap approximation of exp(-x) that stays between 0 and 1 for any x from 0 up, so long
    // frames remain stable.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // A step that would pass the target ends on it with no velocity, so the value doesn't swing
    // back.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = deltaTime > 0 ? (result - target) / deltaTime : 0;
    }
    return result;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

Vec3 Normalized(Vec3 v) {
    float length = glm::length(v);
    // Too short a vector gives zero instead of a division by almost nothing; LookRotation relies
    // on this to spot a missing direction.
    return length > 1e-9f ? v / length : Vec3(0);
}

}  // namespace fv
