// The cam wizard's dialog templates and the pictures of its laws and motion
// types, shared by the pages.
#pragma once

#include "lobrin/SignalGeneratorDescription.h"
#include "platform/dlgres.h"

namespace lobrin {

extern const platform::DialogTemplate kMotionTypeDialog;
extern const platform::DialogTemplate kSummaryDialog;
extern const platform::DialogTemplate kParameterValuesDialog;
extern const platform::DialogTemplate kChooseProfileDialog;

// The picture control and the bitmap of each law, by law code.
inline constexpr int kLawPictures[kProfileTypeCount] = {1021, 1027, 1031, 1048, 1024, 1025, 1047, 1023,
                                                        1032, 1033, 1034, 1035, 1044, 1046, 1049};
inline constexpr UINT kLawBitmaps[kProfileTypeCount] = {138, 157, 140, 155, 152, 150, 156, 154,
                                                        133, 135, 137, 136, 151, 149, 147};
// The picture control and the bitmap of each motion type, by motion type.
inline constexpr int kMotionPictures[kMotionTypeCount] = {1005, 1007};
inline constexpr UINT kMotionBitmaps[kMotionTypeCount] = {134, 132};
inline constexpr UINT kFlagBitmap = 142;

}  // namespace lobrin
