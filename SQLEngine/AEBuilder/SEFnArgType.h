#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The class of type a scalar-function argument must belong to: a type belongs when it converts
// legally to one of the class's target types.
enum SEFnArgType : std::int32_t
{
    SE_FN_ARG_CHARACTER = 0,
    SE_FN_ARG_EXACT_NUMERIC = 1,
    SE_FN_ARG_APPROX_NUMERIC = 2,
    SE_FN_ARG_INTEGER = 3,
    SE_FN_ARG_DATE = 4,
    SE_FN_ARG_TIME = 5,
    SE_FN_ARG_TIMESTAMP = 6,
    SE_FN_ARG_INTERVAL = 7,
    SE_FN_ARG_COUNT = 8,
    SE_FN_ARG_ANY = 9,
};

} // namespace SQLEngine
} // namespace Orvex
