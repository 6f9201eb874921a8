#pragma once

namespace Orvex {
namespace SQLEngine {

// Log names of the comparison operators, indexed by SEComparisonType.
constexpr const wchar_t* AE_COMPARISON_OP_NAMES[] = {L"EQ", L"NE", L"GT", L"GE", L"LT", L"LE"};

} // namespace SQLEngine
} // namespace Orvex
