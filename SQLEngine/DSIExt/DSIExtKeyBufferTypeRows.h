/*
 * Maps SQL type codes to makers of fixed-length key buffers. A row joins a code and a sign
 * condition to a function that creates a buffer for the matching value type;
 * DSIExtKeyBuffer::CreateBuffer walks the rows from the top and calls the maker of the first
 * match. Character, binary and user-defined types are handled there before the rows are searched,
 * so they need no row here.
 */
#pragma once

#include "SQLEngine/DSIExt/DSIExtFixedLengthKeyBuffer.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// Which integers a row serves, by the type description's unsigned attribute.
enum DSIExtKeySignedness
{
    // Matches whatever the attribute says; for codes whose value type does not depend on the sign.
    DSIEXT_KEY_ANY_SIGN,
    DSIEXT_KEY_SIGNED,
    DSIEXT_KEY_UNSIGNED
};

// Each instantiation gives the table a plain function address to store, which keeps the rows
// constexpr. The caller owns the new buffer; CreateBuffer puts it straight into an AutoPtr.
template <typename T>
DSIExtKeyBuffer* DSIExtMakeFixedLengthKeyBuffer()
{
    return new DSIExtFixedLengthKeyBuffer<T>();
}

// The fixed-size SQL types and the value type their key buffer holds.
struct DSIExtKeyBufferTypeRow
{
    // The ODBC type code, compared for equality with what the type metadata reports.
    short m_sqlType;
    // Unless it is DSIEXT_KEY_ANY_SIGN, this must equal the sign derived from the metadata.
    DSIExtKeySignedness m_signedness;
    // Makes a fresh buffer on each call, so lookups share no buffer.
    DSIExtKeyBuffer* (*m_create)();
};

// A code needs either one row for any sign or one row for each sign; with a signed row alone, an
// unsigned column of that code would end in the not-supported error. No two rows match the same
// code and sign, so their order does not affect the result. For example, code 5 unsigned passes
// over the std::int16_t row and takes std::uint16_t, while codes 9 and 91 both lead to TDWDate.
constexpr DSIExtKeyBufferTypeRow DSIEXT_KEY_BUFFER_TYPE_ROWS[] = {
    {-6, DSIEXT_KEY_SIGNED, &DSIExtMakeFixedLengthKeyBuffer<std::int8_t>},
    {-7, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<std::uint8_t>},
    {-6, DSIEXT_KEY_UNSIGNED, &DSIExtMakeFixedLengthKeyBuffer<std::uint8_t>},
    {5, DSIEXT_KEY_SIGNED, &DSIExtMakeFixedLengthKeyBuffer<std::int16_t>},
    {5, DSIEXT_KEY_UNSIGNED, &DSIExtMakeFixedLengthKeyBuffer<std::uint16_t>},
    {4, DSIEXT_KEY_SIGNED, &DSIExtMakeFixedLengthKeyBuffer<std::int32_t>},
    {4, DSIEXT_KEY_UNSIGNED, &DSIExtMakeFixedLengthKeyBuffer<std::uint32_t>},
    {-5, DSIEXT_KEY_SIGNED, &DSIExtMakeFixedLengthKeyBuffer<std::int64_t>},
    {-5, DSIEXT_KEY_UNSIGNED, &DSIExtMakeFixedLengthKeyBuffer<std::uint64_t>},
    {7, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<float>},
    {6, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<double>},
    {8, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<double>},
    {2, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<Support::TDWExactNumericType>},
    {3, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<Support::TDWExactNumericType>},
    {9, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<Support::TDWDate>},
    {91, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<Support::TDWDate>},
    {10, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<Support::TDWTime>},
    {92, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<Support::TDWTime>},
    {11, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<Support::TDWTimestamp>},
    {93, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<Support::TDWTimestamp>},
    {101, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<Support::TDWSingleFieldInterval>},
    {102, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<Support::TDWSingleFieldInterval>},
    {103, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<Support::TDWSingleFieldInterval>},
    {104, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<Support::TDWSingleFieldInterval>},
    {105, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<Support::TDWSingleFieldInterval>},
    {106, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<Support::TDWSecondInterval>},
    {107, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<Support::TDWYearMonthInterval>},
    {108, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<Support::TDWDayHourInterval>},
    {109, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<Support::TDWDayMinuteInterval>},
    {110, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<Support::TDWDaySecondInterval>},
    {111, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<Support::TDWHourMinuteInterval>},
    {112, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<Support::TDWHourSecondInterval>},
    {113, DSIEXT_KEY_ANY_SIGN, &DSIExtMakeFixedLengthKeyBuffer<Support::TDWMinuteSecondInterval>},
};

} // namespace SQLEngine
} // namespace Orvex
