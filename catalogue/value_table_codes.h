// The display types 0..16 by the value table each names: the code of a
// descriptor is the position of its table in ValueTables.
#pragma once

#include <cstdint>

#include "catalogue/param_descriptor.h"

namespace zpxg::Table {

inline constexpr int32_t LfoFreq = 0;
inline constexpr int32_t DelayOffset = 1;
inline constexpr int32_t EqFreq = 2;
inline constexpr int32_t ReverbTime = 3;
inline constexpr int32_t ShortDelay = 4;
inline constexpr int32_t RoomSize = 5;
inline constexpr int32_t LongDelay = 6;
inline constexpr int32_t AttackTime = 7;
inline constexpr int32_t ReleaseTime = 8;
inline constexpr int32_t Ratio = 9;
inline constexpr int32_t RoomDimension = 10;
inline constexpr int32_t HpfCutoff = 11;
inline constexpr int32_t LpfCutoff = 12;
inline constexpr int32_t Connect = 13;
inline constexpr int32_t Part = 14;
inline constexpr int32_t AmpType = 15;
inline constexpr int32_t DiffusionSwitch = 16;

// Each code is the position of its table, one after another.
static_assert(LfoFreq == 0);
static_assert(DelayOffset == LfoFreq + 1);
static_assert(EqFreq == DelayOffset + 1);
static_assert(ReverbTime == EqFreq + 1);
static_assert(ShortDelay == ReverbTime + 1);
static_assert(RoomSize == ShortDelay + 1);
static_assert(LongDelay == RoomSize + 1);
static_assert(AttackTime == LongDelay + 1);
static_assert(ReleaseTime == AttackTime + 1);
static_assert(Ratio == ReleaseTime + 1);
static_assert(RoomDimension == Ratio + 1);
static_assert(HpfCutoff == RoomDimension + 1);
static_assert(LpfCutoff == HpfCutoff + 1);
static_assert(Connect == LpfCutoff + 1);
static_assert(Part == Connect + 1);
static_assert(AmpType == Part + 1);
static_assert(DiffusionSwitch == AmpType + 1);
static_assert(DiffusionSwitch == DisplayType::kLastValueTable);

}  // namespace zpxg::Table
