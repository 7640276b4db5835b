// Vector helpers of the older scene kind on three floats.
#pragma once

// m = (|x| + |y| + |z|) / 3; 0 when m is 0, else m * sqrt((x/m)^2 + (y/m)^2 +
// (z/m)^2), so that large and small components neither overflow nor vanish.
// Computed in double precision; a single-precision result.
float Vec3Length(const float v[3]);
// Divides the components by the length: 1, or 0 with the vector unchanged
// when the length is 0 or not finite.
int Vec3Normalize(float v[3]);
// The same in double precision.
int Vec3NormalizeDouble(double v[3]);
// out = a x b, computed in double precision. out may be a or b.
void Vec3Cross(float out[3], const float a[3], const float b[3]);
