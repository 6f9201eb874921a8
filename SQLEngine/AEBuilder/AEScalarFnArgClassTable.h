#pragma once

#include "SQLEngine/AEBuilder/SEFnArgType.h"

namespace Orvex {
namespace SQLEngine {

// The target types of each argument class, in the order they are tried; 0 ends a row.
struct AEScalarFnArgClassRow
{
    SEFnArgType m_class;
    short m_targets[18];
};

constexpr AEScalarFnArgClassRow AE_SCALAR_FN_ARG_CLASSES[] = {
    {SE_FN_ARG_CHARACTER, {1, 12, -1, -8, -9, -10}},
    {SE_FN_ARG_EXACT_NUMERIC, {2, 3}},
    {SE_FN_ARG_APPROX_NUMERIC, {6, 7}},
    {SE_FN_ARG_INTEGER, {4, -6, 5, -5}},
    {SE_FN_ARG_DATE, {91, 93, 9, 11, 1, 12, -8, -9}},
    {SE_FN_ARG_TIME, {92, 93, 10, 11, 1, 12, -8, -9}},
    {SE_FN_ARG_TIMESTAMP, {93, 92, 91, 11, 10, 9, 1, 12, -8, -9}},
    {SE_FN_ARG_INTERVAL, {103, 108, 109, 110, 104, 111, 112, 105, 113, 102, 106, 101, 107, 1, 12, -8, -9}},
    {SE_FN_ARG_COUNT, {2, -6, 5, 4}},
    {SE_FN_ARG_ANY, {}},
};

} // namespace SQLEngine
} // namespace Orvex
