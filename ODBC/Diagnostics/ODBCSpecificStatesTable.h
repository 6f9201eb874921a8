// DiagStates whose SQLSTATE subclass ODBC itself defines (rather than ISO 9075).
#pragma once

#include "Support/DiagState.h"

#include <cstddef>

namespace Orvex
{
namespace ODBC
{
// The assertion below compares this with the table's length, so adding or removing a row means
// changing both.
constexpr std::size_t ODBC_SPECIFIC_STATE_COUNT = 33;

// StateUtilities uses each entry as an index and sets a flag there, so the order of the rows has
// no effect. A state listed here reports ODBC 3.0 as its subclass origin, and DiagRecord ranks it
// one lower than an unlisted state of the same group, except in class 02, where the rank is fixed.
constexpr Support::DiagState ODBC_SPECIFIC_STATES[] =
{
    Support::DIAG_01S00, // 7
    Support::DIAG_01S01, // 8
    Support::DIAG_01S02, // 9
    Support::DIAG_01S06, // 11
    Support::DIAG_01S07, // 12
    Support::DIAG_07S01, // 20
    Support::DIAG_08S01, // 26
    Support::DIAG_21S01, // 28
    Support::DIAG_21S02, // 29
    Support::DIAG_25S01, // 44
    Support::DIAG_25S02, // 45
    Support::DIAG_25S03, // 46
    Support::DIAG_42S01, // 56
    Support::DIAG_42S02, // 57
    Support::DIAG_42S11, // 58
    Support::DIAG_42S12, // 59
    Support::DIAG_42S21, // 60
    Support::DIAG_42S22, // 61
    Support::DIAG_HY095, // 86
    Support::DIAG_HY097, // 88
    Support::DIAG_HY098, // 89
    Support::DIAG_HY099, // 90
    Support::DIAG_HY100, // 91
    Support::DIAG_HY101, // 92
    Support::DIAG_HY105, // 95
    Support::DIAG_HY107, // 97
    Support::DIAG_HY109, // 98
    Support::DIAG_HY110, // 99
    Support::DIAG_HY111, // 100
    Support::DIAG_HYT00, // 102
    Support::DIAG_HYT01, // 103
    Support::DIAG_IM007, // 104
    Support::DIAG_IM008, // 105
};

// Every row is spelled out: a missing row must not become a zero entry.
static_assert(sizeof(ODBC_SPECIFIC_STATES) / sizeof(ODBC_SPECIFIC_STATES[0]) == ODBC_SPECIFIC_STATE_COUNT, "one row per entry");
}
}
