#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// Whether a set function or a select list keeps duplicates.
enum SESetQuantifier : std::int32_t
{
    SE_SET_QUANTIFIER_ALL = 0,
    SE_SET_QUANTIFIER_DISTINCT = 1,
};

} // namespace SQLEngine
} // namespace Orvex
