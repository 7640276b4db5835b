// The motion laws' text fragments and the chain writer.

#include "masks/MotionLawTexts.h"

#include <string>

namespace masks {
namespace {

// 0 Ramp: ramp.
constexpr LawTest kRampChain[] = {
    {"u == 0", {nullptr, "dfu = 0;", nullptr}},
    {"u == 1", {nullptr, "dfu = 0;", nullptr}},
    {nullptr, {nullptr, "dfu = 1;", nullptr}},
};

// 1 Trapezoidal: common chain.
constexpr LawTest kTrapezoidalChain[] = {
    {"u == 0", {"fu = 0;", "dfu = 0;", "d2fu = 0;"}},
    {"u <= 0.5", {"fu = 2 * u * u;", "dfu = 4 * u;", "d2fu = 4;"}},
    {"u < 1", {"fu = 4 * u - 2 * u * u - 1;", "dfu = 4 * ( 1 - u );", "d2fu = -4;"}},
    {nullptr, {"fu = 1;", "dfu = 0;", "d2fu = 0;"}},
};

// 2 PartialTrapezoidal: separate parts.
constexpr const char* kPartialTrapezoidalDeclarations[] = {"real hidden a_max;", "real hidden CV_2;"};
// CV_2 is half of CV, so the branches can reckon from the plateau's start at 0.5 - CV_2. CV has to
// stay below 1, where 1 - CV^2 would reach zero. With CV = 0.5, a_max = 4/0.75 = 5.333.
constexpr const char* kPartialTrapezoidalConstants[] = {
    "CV_2 = CV/2;",
    "a_max = 4/(1-CV^2);",
};
// The acceleration is a_max, then zero, then -a_max. The plateau velocity for CV = 0.5 is 5.333 *
// 0.25 = 1.333, the velocity factor PartialTrapezoidalFactors gives. The constant terms of the
// positions join the pieces, so a moved breakpoint needs new ones. With CV = 0 the plateau is
// empty and the trapezoidal law remains.
constexpr LawTest kPartialTrapezoidalChain[] = {
    {"u == 0", {"fu = 0;", "dfu = 0;", "d2fu = 0;"}},
    {"u <= 0.5 - CV/2", {"fu = a_max*u*u/2;", "dfu = a_max * u;", "d2fu = a_max;"}},
    {"u < 0.5 + CV/2",
     {"fu = a_max*(1 - 2*CV + CV^2)/8  + a_max*(0.5 - CV_2)*(u - 0.5 + CV_2);",
      "dfu = a_max*(0.5 - CV_2);",
      "d2fu = 0;"}},
    {"u < 1", {"fu = a_max * ( u - u^2/2 - CV_2^2 - 0.25);", "dfu = a_max*(1 - u);", "d2fu = -a_max;"}},
    {nullptr, {"fu = 1;", "dfu = 0;", "d2fu = 0;"}},
};

// 3 GenevaMechanism: separate parts.
constexpr const char* kGenevaMechanismDeclarations[] = {
    "real hidden pi;", "real hidden pi2;", "real hidden pi4;", "real hidden sqrt2;"};
// pi2 and pi4 are fractions of pi, so pi has to be assigned before them.
constexpr const char* kGenevaMechanismConstants[] = {
    "sqrt2 =  sqrt(2);",
    "pi = 3.14159265358979323846;",
    "pi2 = pi/2;",
    "pi4 = pi/4;",
};
// The angle u*pi2 - pi4 runs from -pi/4 to pi/4. At its upper end the quotient is 0.7071/0.7071 =
// 1, whose arctan is pi/4, so fu comes to 0.5 + 0.5 = 1. The velocity peaks in the middle at
// 0.4142/0.1716 = 2.414. The denominator of d2fu is the square of the one in dfu, multiplied out.
constexpr LawTest kGenevaMechanismChain[] = {
    {"u <= 0", {"fu = 0;", "dfu = 0;", "d2fu = 0;"}},
    {"u < 1",
     {"fu =( 2/pi ) * arctan (  sin(u*pi2 - pi4) / ( sqrt2 - cos(u*pi2 - pi4)  ) ) + 0.5;",
      "dfu = ( sqrt2*cos(u*pi2 -pi4 ) -1 )/( 3 - 2*sqrt(2)*cos(u*pi2 - pi4 ));",
      "d2fu = ( -pi2*sqrt2*sin(u*pi/2 - pi/4) ) / ( 9 - 12*sqrt2*cos(u*pi/2 - pi/4) + 8*(cos(u*pi/2 - pi/4)^2) ) ;"}},
    {nullptr, {"fu = 1;", "dfu = 0;", "d2fu = 0;"}},
};

// 4 Sine: separate parts.
constexpr const char* kSineDeclarations[] = {"real hidden pi;"};
constexpr const char* kSineConstants[] = {
    "pi = 3.14159265358979323846;",
};
// The cosine law does not start or stop with zero acceleration: just after 0 it is pi^2/2 = 4.93,
// just before 1 it is -4.93. The two equality tests put the standstill's zero in its place, so
// folding them into the last branch would change d2fu at both ends.
constexpr LawTest kSineChain[] = {
    {"u == 0", {"fu = 0;", "dfu = 0;", "d2fu = 0;"}},
    {"u == 1", {"fu = 1;", "dfu = 0;", "d2fu = 0;"}},
    {nullptr, {"fu = 0.5 - cos (pi * u) / 2;", "dfu = pi * sin (pi * u ) / 2;", "d2fu = pi^2 * cos ( pi * u ) / 2;"}},
};

// 5 Cubic: separate parts.
constexpr LawTest kCubicChain[] = {
    {"u == 0", {"fu = 0;", "dfu = 0;", "d2fu = 0;"}},
    {"u <= 0.25", {"fu = 16*u^3/3;", "dfu = 16*u^2;", "d2fu = 32*u;"}},
    {"u <= 0.75", {"fu = 1/6 -2*u + 8*u^2 - 16*u^3/3;", "dfu = -2 + 16*u - 16*u^2;", "d2fu = 16 - 32*u;"}},
    {"u <= 1", {"fu = -13/3 +16*u - 16*u^2 + 16*u^3/3;", "dfu = 16 - 32*u + 16*u^2;", "d2fu = -32 + 32*u;"}},
    {nullptr, {"fu = 1;", "dfu = 0;", "d2fu = 0;"}},
};

// 6 PartialCubic: separate parts.
constexpr const char* kPartialCubicDeclarations[] = {"real hidden CY;", "real hidden a_max;", "real hidden H,dH,d2H;"};
// CY is the length of one acceleration ramp; four of them, two stretches of CA and one of CV fill
// the rise. CY must stay above zero, that is 2*CA + CV below 1, because the law's closing
// statements divide by it. With CA = 0.1 and CV = 0.2, CY = 0.15 and a_max = 8/1.2 = 6.667.
constexpr const char* kPartialCubicConstants[] = {
    "CY = (0.25 - CA/2 - CV/4);",
    "a_max = 8/(1+2*CA + 2*CA*CV-CV^2);",
};
// H, dH and d2H describe an unscaled motion whose acceleration climbs with slope 1 to a peak of
// CY; the closing statements in kLaws multiply by a_max/CY. With CA = 0.1 and CV = 0.2 the pieces
// end at 0.15, 0.25, 0.4, 0.6, 0.75, 0.85 and 1. The last H is then 0.15 * 1.2 / 8 = 0.0225, which
// scales to 0.0225 * 6.667 / 0.15 = 1. Each piece starts from the position and velocity its
// predecessor reached, so none can be changed alone.
constexpr LawTest kPartialCubicChain[] = {
    {"u == 0", {"H = 0;", "dH = 0;", "d2H = 0;"}},
    {"u <= CY", {"H = u^3/6;", "dH = 0.5*u^2;", "d2H = u;"}},
    {"u <= CY + CA", {"H = CY^3/6 - u*CY^2/2 +u^2*CY/2;", "dH = -CY^2/2 + u*CY;", "d2H = CY;"}},
    {"u <= 2*CY+CA",
     {"H =  (CY + CA)^3/6+CY^3/6 + (-CY*CA - CA^2/2 - CY^2)*u + (2*CY+CA)*u^2/2 - u^3/6;",
      "dH = -CY*CA - CA^2/2 - CY^2 + (2*CY+CA)*u - u^2/2;",
      "d2H = 2*CY+CA-u;"}},
    {"u <= 2*CY+CA+CV",
     {"H =  -(2*CY+CA)^2*CY/2+ (2*CY+CA)*CY^2/2 + (CY*CA + CY^2)*u ;",
      "dH = CY*CA+CY^2;",
      "d2H = 0;"}},
    {"u <= 3*CY+CA+CV",
     {"H = (2*CY+CA+CV)^3/6 - CY^3- 3*CY^2*CA/2 - CY*CA^2/2 + (CY*CA+ CY^2 - (CV+CA+2*CY)^2/2)*u + (CV+CA+2*CY)*u^2/2 - u^3/6;",
      "dH = CY*CA+ CY^2 - (CV+CA+2*CY)^2/2 + (CV+CA+2*CY)*u - u^2/2;",
      "d2H = CV+CA+2*CY-u;"}},
    {"u <= 3*CY+2*CA+CV",
     {"H = 2*(3*CY+CA+CV)*CY^2 - (3*CY+CA+CV)^2*CY + (3*CY+CA+CV)*CY*CV - 7/6*CY^3 - CY*CV^2/2 - 3*CV*CY^2/2 + (CY^2/2 + (3*CY+2*CA+CV)*CY)*u - CY*u^2/2;",
      "dH = CY^2/2 + (3*CY+2*CA+CV)*CY - CY*u;",
      "d2H = -CY;"}},
    {"u < 1",
     {"H = -CV/2 - CA - 15*CY/8 + 1/3+CY*CA/4 + CY*CA*CV/4 - CY*CV^2/8  +  (CV+2*CA+4*CY - 0.5)*u  - (CV+2*CA+4*CY)*u^2/2 + u^3/6;",
      "dH = (CV+2*CA+4*CY - 0.5) - (CV+2*CA+4*CY)*u + u^2/2;",
      "d2H = u - CV-2*CA-4*CY;"}},
    {nullptr, {"H = CY*(1+2*CA+2*CA*CV-CV^2)/8;", "dH = 0;", "d2H = 0;"}},
};

// 7 Cycloidal: common chain.
constexpr const char* kCycloidalDeclarations[] = {"real hidden two_pi;"};
constexpr const char* kCycloidalConstants[] = {
    "two_pi = 6.283185307179586;",
};
// Velocity and acceleration of the formula vanish at both ends by themselves; the equality tests
// keep rounding in the sine and cosine out of the end values.
constexpr LawTest kCycloidalChain[] = {
    {"u == 0", {"fu = 0;", "dfu = 0;", "d2fu = 0;"}},
    {"u == 1", {"fu = 1;", "dfu = 0;", "d2fu = 0;"}},
    {nullptr,
     {"fu = (u - ( sin ( two_pi * u ) ) / two_pi );",
      "dfu = ( 1 - cos ( two_pi * u ) );",
      "d2fu = two_pi * sin ( two_pi * u );"}},
};

// 8 ModSine: common chain.
constexpr const char* kModSineDeclarations[] = {
    "real hidden pi;", "real hidden four_pi;", "real hidden two_pi2;", "real hidden A;"};
// Here two_pi2 is twice the square of pi, whereas pi2 in the Geneva law is half of pi. A is the
// peak acceleration, 39.478/7.1416 = 5.528, as in kFixedLaws.
constexpr const char* kModSineConstants[] = {
    "pi = 3.14159265358979323846;",
    "four_pi = 12.56637061435917;",
    "two_pi2 = 2 * pi * pi;",
    "A = 4 * pi * pi / ( 4 + pi );",
};
// A quarter sine raises the acceleration to A, a cosine three times as long carries it from A to
// -A, and a last quarter brings it back to zero. The velocities meet at A/(4*pi) at both
// breakpoints and peak at u = 0.5 with 4*A/(4*pi) = 1.76. No test for u == 0 is needed, since the
// first branch gives zero there.
constexpr LawTest kModSineChain[] = {
    {"(u < 0.125)",
     {"fu = A * ( 1 / four_pi ) * ( u - ( 1 / four_pi ) * sin ( four_pi * u ) );",
      "dfu = A * ( (1-cos(4*pi*u))/(4*pi) );",
      "d2fu = A * sin( 4*pi*u ) ;"}},
    {"(u < 0.875)",
     {"fu = A * ( -9/(8*two_pi2) * cos ( (four_pi/3)*(u - 0.125 )) + u / four_pi + 1/two_pi2 );",
      "dfu = A * ( (3*sin( 4*pi*(u-0.125)/3 ) + 1)/(4*pi) );",
      "d2fu = A * cos( 4*pi*(u-0.125)/3 );"}},
    {"(u < 1)",
     {"fu = A * ( 0.006332573978 * cos ( u * four_pi - 10.99557429 ) + u / four_pi + 0.101321183 );",
      "dfu = A * ( (1 - sin( 4*pi*(u-0.875) ))/(4*pi) );",
      "d2fu =  - A * cos( 4*pi*(u-0.875) );"}},
    {nullptr, {"fu = 1;", "dfu = 0;", "d2fu = 0;"}},
};

// 9 ModTrapezoidal: common chain.
constexpr const char* kModTrapezoidalDeclarations[] = {"real hidden pi;", "real hidden four_pi;", "real hidden A;"};
// A is the acceleration held on the two flat stretches, 25.133/5.1416 = 4.888. It also scales the
// positions so that the rise ends at 1.
constexpr const char* kModTrapezoidalConstants[] = {
    "pi = 3.14159265358979323846;",
    "four_pi = 12.56637061435917;",
    "A = (8 * pi / (2 + pi));",
};
constexpr LawTest kModTrapezoidalChain[] = {
    {"(u < 0.125)",
     {"fu = A * ((u - sin(four_pi * u) / four_pi) / four_pi);",
      "dfu = A * ((1 - cos(4 * pi * u)) / (4 * pi));",
      "d2fu = A * sin(4 * pi * u);"}},
    {"(u < 0.375)",
     {"fu = A * ((u * u) / 2 - 0.04542252 * u + 0.001479926023);",
      "dfu = A * (u + (1 / pi - 1 / 2) / 4);",
      "d2fu = A;"}},
    {"(u < 0.625)",
     {"fu = A * (-0.006332573978 * cos(four_pi * u - 4.71238898) + 0.329577471 * u - 0.0625);",
      "dfu = A * ((sin(4 * pi * (u - 0.375))) / (4 * pi) + (1 + 1 / pi) / 4);",
      "d2fu = A * cos(4 * pi * (u - 0.375));"}},
    {"(u < 0.875)",
     {"fu = A * (-u * u / 2 + 0.954577471 * u - 0.25147992);",
      "dfu = A * (-u + (7 + 2 / pi) / 8);",
      "d2fu = -A;"}},
    {"(u < 1)",
     {"fu = A * (0.006332573978 * cos(four_pi * u - 10.99557429) + 0.079577471 * u + 0.125);",
      "dfu = A * ((-sin(4 * pi * (u - 0.875)) + 1) / (4 * pi));",
      "d2fu = -A * cos(4 * pi * (u - 0.875));"}},
    {nullptr, {"fu = 1;", "dfu = 0;", "d2fu = 0;"}},
};

// 10 ModSineConstVelocity: common chain.
constexpr const char* kModSineConstVelocityDeclarations[] = {
    "real hidden pi;", "real hidden six_pi;", "real hidden A;"};
// A = 56.549/6.1416 = 9.207 is the peak acceleration, reached at u = 1/12 and, with the sign
// turned, at u = 11/12.
constexpr const char* kModSineConstVelocityConstants[] = {
    "pi = 3.14159265358979323846;",
    "six_pi = 18.849555921538759;",
    "A = 18*pi/(3+pi);",
};
// Between 0.25 and 0.75 the velocity rests at A/six_pi + A/12 = 0.488 + 0.767 = 1.256. The
// stretches beside it use a raised cosine, so the acceleration reaches zero without a jump. The
// last branch has no test of its own and covers u = 1 too, where the sine is zero and fu =
// A/six_pi + A/18 = 1. Beyond 1 it would go on oscillating, so u must not exceed 1.
constexpr LawTest kModSineConstVelocityChain[] = {
    {"(u < (1/12))",
     {"fu = (A/six_pi)*(u - sin(six_pi*u)/six_pi);",
      "dfu = (A/six_pi)*(1-cos(six_pi*u));",
      "d2fu = A*sin(six_pi*u);"}},
    {"(u < 0.25)",
     {"fu = (A/2)*(u*u/2 - (1/(six_pi*six_pi))*cos(six_pi*u - pi/2) ) + A*u/six_pi - A*u/24 + A/576 - A/(pi*pi*72);",
      "dfu = (A/2)*( u + (1/six_pi)*sin(six_pi*u - pi/2) ) + A/six_pi - A/24;",
      "d2fu = A/2 + A/2*cos(six_pi*u - pi/2);"}},
    {"(u < 0.75)", {"fu = A*u/six_pi + A*u/12 - A/72;", "dfu = A/six_pi + A/12;", "d2fu = 0;"}},
    {"(u < (11/12))",
     {"fu = -(A/2)*( (1/(six_pi*six_pi))*cos(six_pi*u - pi*4.5) + u*u/2 ) + A*u/six_pi + A*u*11/24 + A/(pi*pi*72) - A*89/576;",
      "dfu = (A/2)*( (1/six_pi)*sin(six_pi*u - pi*4.5) - u ) + A/six_pi + A*11/24;",
      "d2fu = -A/2 + A/2*cos(six_pi*u - pi*4.5);"}},
    {nullptr,
     {"fu = (A/six_pi)*(u - (1/six_pi)*sin(six_pi*u) ) + A/18;",
      "dfu = (A/six_pi)*(1-cos(six_pi*u));",
      "d2fu = A*sin(six_pi*u);"}},
};

// 11 GenModSineConstVelocity: separate parts.
constexpr const char* kGenModSineConstVelocityDeclarations[] = {
    "real hidden pi;", "real hidden A,B;", "real hidden new_n;"};
// new_n is n measured in units of alpha, so new_n*alpha in the tests is n again. B turns u into
// the angle of the quarter sine: u/B is pi/2 at u = alpha. A uses new_n and has to follow it. With
// alpha = 0.125 and n = 0.25, new_n = 2, B = 0.0796 and A = 8.378.
constexpr const char* kGenModSineConstVelocityConstants[] = {
    "pi = 3.14159265358979323846;",
    "B = 2 * alpha / pi;",
    "new_n = n / alpha;",
    "A = pi*pi/(  2*alpha*(  4*alpha*new_n*(new_n-2) + pi*new_n*(1 - 2*alpha*(new_n-1))  )  );",
};
// With alpha = 0.125 and n = 0.25 the pieces end at 0.125, 0.25, 0.75 and 0.875, and the constant
// velocity is A*B*new_n = 1.333, as GenModSineFactors computes it. The later pieces mirror the
// earlier ones about u = 0.5. The last branch also serves u = 1, where sin((u-1)/B) is zero.
constexpr LawTest kGenModSineConstVelocityChain[] = {
    {"(u < alpha )", {"fu = A*B*(u - B*sin(u/B) );", "dfu = A*B*( 1 - cos(u/B));", "d2fu = A*sin(u/B);"}},
    {"(u < new_n*alpha)",
     {"fu = A*B*( u - ((new_n-1)^2)*B*cos( (u - alpha)/(B*(new_n-1)) ) + (B*new_n*(new_n-2)) );",
      "dfu = A*B*( 1 + (new_n-1)*sin( (u - alpha)/(B*(new_n-1)) ) );",
      "d2fu = A*cos((u - alpha)/(B*(new_n-1)));"}},
    {"(u < (1-new_n*alpha))",
     {"fu = A*B*new_n*( u + alpha*( 1 + 2*(new_n-2)/pi - new_n ) );",
      "dfu = A*B*new_n;",
      "d2fu = 0;"}},
    {"(u < (1-alpha))",
     {"fu = A*B*( u + ((new_n-1)^2)*B*cos( (u - (1-alpha))/(B*(new_n-1)) ) + (new_n-1+2*new_n*alpha*(1+(new_n-2)/pi - new_n)) );",
      "dfu = A*B*( 1 - (new_n-1)*sin( (u - (1-alpha))/(B*(new_n-1)) ) );",
      "d2fu = -A*cos((u - (1-alpha))/(B*(new_n-1)));"}},
    {nullptr,
     {"fu = A*B*(u - B*sin((u-1)/B) + 2*B*new_n*(new_n-2) + (new_n-1)*(1-2*new_n*alpha));",
      "dfu = A*B*( 1 - cos((u-1)/B));",
      "d2fu = A*sin((u-1)/B);"}},
};

// 12 345Polynomial: separate parts.
constexpr LawTest k345PolynomialChain[] = {
    {"u == 0", {"fu = 0;", "dfu = 0;", "d2fu = 0;"}},
    {"u < 1", {"fu = 10*u^3 - 15*u^4 + 6*u^5;", "dfu = 30*u^2 - 60*u^3 + 30*u^4;", "d2fu = 60*u - 180*u^2 + 120*u^3;"}},
    {nullptr, {"fu = 1;", "dfu = 0;", "d2fu = 0;"}},
};

// 13 13579Polynomial: separate parts.
constexpr const char* k13579PolynomialDeclarations[] = {"real hidden TT;", "real hidden a1,a3,a5,a7,a9;"};
// BB is the third derivative at both ends of the rise and BM the one in its middle, where only
// 6*a3 = BM is left. The other coefficients follow from fu reaching 1 with zero velocity and
// acceleration. TT depends on u, so these lines have to run again whenever u changes.
constexpr const char* k13579PolynomialConstants[] = {
    "a1 = (-BB - 8*BM + 1260)/768;",
    "a3 = BM/6;",
    "a5 = (BB - 8*BM - 252)/8;",
    "a7 = (-2*BB + 8*BM + 360)/3;",
    "a9 = (3*BB - 8*BM - 420)/3;",
    "TT = u - 0.5;",
};
// Odd powers of TT make the motion symmetric about fu = 0.5 at u = 0.5. With BB = BM = 0 the
// velocity there is a1 = 1260/768 = 1.640625, matching velocity.c[0] in Polynomial13579Factors.
constexpr LawTest k13579PolynomialChain[] = {
    {"u <= 0", {"fu = 0;", "dfu = 0;", "d2fu = 0;"}},
    {"u < 1",
     {"fu =0.5 + a1*TT + a3*TT^3 + a5*TT^5 + a7*TT^7 + a9*TT^9;",
      "dfu = a1 + 3*a3*TT^2 + 5*a5*TT^4 + 7*a7*TT^6 + 9*a9*TT^8;",
      "d2fu = 6*a3*TT + 20*a5*TT^3 + 42*a7*TT^5 + 72*a9*TT^7;"}},
    {nullptr, {"fu = 1;", "dfu = 0;", "d2fu = 0;"}},
};

// The position in this table is the law's code, as MotionLawTextOf indexes it directly, so entries
// must keep this order. The fourth member holds statements that apply to every branch: the ramp's
// position, which its chain leaves null, and the scaling of H for the partial cubic law.
constexpr MotionLawText kLaws[kMotionLawTextCount] = {
    {LawTextForm::Ramp, {}, {}, {"fu = u;", nullptr, nullptr}, kRampChain},
    {LawTextForm::CommonChain, {}, {}, {}, kTrapezoidalChain},
    {LawTextForm::SeparateParts, kPartialTrapezoidalDeclarations, kPartialTrapezoidalConstants,
     {}, kPartialTrapezoidalChain},
    {LawTextForm::SeparateParts, kGenevaMechanismDeclarations, kGenevaMechanismConstants, {}, kGenevaMechanismChain},
    {LawTextForm::SeparateParts, kSineDeclarations, kSineConstants, {}, kSineChain},
    {LawTextForm::SeparateParts, {}, {}, {}, kCubicChain},
    {LawTextForm::SeparateParts, kPartialCubicDeclarations, kPartialCubicConstants,
     {"fu  = H*a_max/CY;", "dfu = dH*a_max/CY;", "d2fu = d2H*a_max/CY;"}, kPartialCubicChain},
    {LawTextForm::CommonChain, kCycloidalDeclarations, kCycloidalConstants, {}, kCycloidalChain},
    {LawTextForm::CommonChain, kModSineDeclarations, kModSineConstants, {}, kModSineChain},
    {LawTextForm::CommonChain, kModTrapezoidalDeclarations, kModTrapezoidalConstants, {}, kModTrapezoidalChain},
    {LawTextForm::CommonChain, kModSineConstVelocityDeclarations, kModSineConstVelocityConstants,
     {}, kModSineConstVelocityChain},
    {LawTextForm::SeparateParts, kGenModSineConstVelocityDeclarations, kGenModSineConstVelocityConstants,
     {}, kGenModSineConstVelocityChain},
    {LawTextForm::SeparateParts, {}, {}, {}, k345PolynomialChain},
    {LawTextForm::SeparateParts, k13579PolynomialDeclarations, k13579PolynomialConstants, {}, k13579PolynomialChain},
};

void AppendIndented(MyString& text, int tabs, const char* line) {
    std::string indented(static_cast<size_t>(tabs), '\t');
    indented += line;
    indented += '\n';
    text.AppendNarrow(indented.c_str());
}

// A statement is written only if its bit is set in outputs and the branch has one; a null
// statement is skipped without leaving an empty line.
void AppendBranch(MyString& text, int tabs, const LawBranch& branch, unsigned outputs) {
    if ((outputs & kLawPosition) && branch.position) AppendIndented(text, tabs, branch.position);
    if ((outputs & kLawVelocity) && branch.velocity) AppendIndented(text, tabs, branch.velocity);
    if ((outputs & kLawAcceleration) && branch.acceleration) AppendIndented(text, tabs, branch.acceleration);
}

}  // namespace

// Codes outside the table, negative ones included, give null. The pointer refers to static data
// and needs no release.
const MotionLawText* MotionLawTextOf(int code) {
    return code >= 0 && code < kMotionLawTextCount ? &kLaws[code] : nullptr;
}

// Writes nested ifs. A chain of three entries gives two tests: the first at one tab with its
// statements at two, the second inside its else at two tabs, the fallback at three, then "end;" at
// two tabs and at one. Entries before the last need a test that is not null, as it is joined into
// a string.
void AppendLawChain(MyString& text, std::span<const LawTest> chain, unsigned outputs) {
    // Without this return, tests would be -1 and chain.back() would read from an empty span.
    if (chain.empty()) return;
    // The last entry is the fallback; its test is never looked at.
    const int tests = static_cast<int>(chain.size()) - 1;
    for (int j = 1; j <= tests; ++j) {
        const LawTest& entry = chain[j - 1];
        AppendIndented(text, j, (std::string("if ") + entry.test + " then").c_str());
        AppendBranch(text, j + 1, entry.branch, outputs);
        AppendIndented(text, j, "else");
    }
    AppendBranch(text, tests + 1, chain.back().branch, outputs);
    // Every else opened a new level, so each test needs its own "end;", innermost first.
    for (int j = tests; j >= 1; --j) AppendIndented(text, j, "end;");
}

// Takes the indent as text, unlike AppendIndented, which counts tabs.
void AppendLawLine(MyString& text, const char* indent, const char* line) {
    text.AppendNarrow(indent);
    text.AppendNarrow(line);
    text.AppendWide(L"\n");
}

// The format has to consume a double and then a wide string, in that order, and bring its own line
// end. A null unit is printed as empty text.
void AppendValueLine(MyString& text, const wchar_t* format, double value, const wchar_t* unit) {
    MyString line;
    line.Format(format, value, unit ? unit : L"");
    text.Append(line);
}

}  // namespace masks
