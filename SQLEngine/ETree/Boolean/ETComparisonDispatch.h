#pragma once

#include "SQLEngine/ETree/Boolean/ETCharComparisonFunctorT.h"
#include "SQLEngine/ETree/Boolean/ETComparisonDispatchRows.h"
#include "SQLEngine/ETree/Boolean/ETComparisonFunctorT.h"
#include "SQLEngine/ETree/Boolean/ETComparisonValueType.h"
#include "SQLEngine/SEComparisonType.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <cstddef>

namespace Orvex {
namespace SQLEngine {

// A type carried as a value, so that a generic lambda can be handed a type.
template <typename T>
struct ETTypeTag
{
    using Type = T;
};

template <typename... Types>
struct ETTypeList
{
};

// The comparable value types, in the order of ETComparisonValueType. The 8-bit signed type is
// `signed char`, the type of its value holder, whatever the platform's `char` is.
using ETComparableValueTypes = ETTypeList<signed char, unsigned char, short, unsigned short, int, unsigned int,
    long long, unsigned long long, float, double, Support::TDWExactNumericType, Support::TDWDate, Support::TDWTime,
    Support::TDWTimestamp, Support::TDWSingleFieldInterval, Support::TDWSecondInterval, Support::TDWYearMonthInterval,
    Support::TDWDayHourInterval, Support::TDWDayMinuteInterval, Support::TDWDaySecondInterval,
    Support::TDWHourMinuteInterval, Support::TDWHourSecondInterval, Support::TDWMinuteSecondInterval,
    Support::TDWGuid>;

// The decisions every comparison builder takes once, at build time: the value type of the common
// SQL type, and the functor class of the operator. Each hands a type tag to a generic callable,
// which builds the node class of its family over that type; every instance comes from these lists.
class ETComparisonDispatch
{
public:
    // The row of the SQL type code, or null when the code is not comparable.
    static const ETComparisonDispatchRow* FindRow(short sqlType)
    {
        for (const ETComparisonDispatchRow& row : ET_COMPARISON_DISPATCH_ROWS)
        {
            if (row.m_sqlType == sqlType)
            {
                return &row;
            }
        }
        return nullptr;
    }

    // The value type of a comparable row, by the metadata's unsigned flag.
    static ETComparisonValueType ValueTypeOf(const ETComparisonDispatchRow& row, const Support::SqlTypeMetadata& type)
    {
        return type.IsUnsigned() ? row.m_unsignedType : row.m_signedType;
    }

    // make(ETTypeTag<T>) for the value type T; "LogicError" for the character and binary kinds,
    // which have no value type.
    template <typename Make>
    static auto WithValueType(ETComparisonValueType valueType, Make&& make)
    {
        if (static_cast<int>(valueType) >= static_cast<int>(ETComparisonValueType::CHARACTER))
        {
            SE_THROW_LOGIC_ERROR(SOURCE_PATH);
        }
        return WithTypeAt(static_cast<std::size_t>(valueType), make, ETComparableValueTypes());
    }

    // make(ETTypeTag<F>) for the typed functor F of the operator over T; false when `op` is not one
    // of the six, and make is not called.
    template <typename T, typename Make>
    static bool WithFunctor(SEComparisonType op, Make&& make)
    {
        switch (op)
        {
            case SE_COMP_EQUAL:
                make(ETTypeTag<ETEQFunctorT<T>>());
                return true;
            case SE_COMP_NOT_EQUAL:
                make(ETTypeTag<ETNEFunctorT<T>>());
                return true;
            case SE_COMP_GREATER_THAN:
                make(ETTypeTag<ETGTFunctorT<T>>());
                return true;
            case SE_COMP_GREATER_THAN_OR_EQUAL:
                make(ETTypeTag<ETGEFunctorT<T>>());
                return true;
            case SE_COMP_LESS_THAN:
                make(ETTypeTag<ETLTFunctorT<T>>());
                return true;
            case SE_COMP_LESS_THAN_OR_EQUAL:
                make(ETTypeTag<ETLEFunctorT<T>>());
                return true;
            default:
                return false;
        }
    }

    // The same for the character functor of the operator in the empty-string mode.
    template <bool EmptyIsNull, typename Make>
    static bool WithCharFunctor(SEComparisonType op, Make&& make)
    {
        switch (op)
        {
            case SE_COMP_EQUAL:
                make(ETTypeTag<ETEQCharFunctorT<EmptyIsNull>>());
                return true;
            case SE_COMP_NOT_EQUAL:
                make(ETTypeTag<ETNECharFunctorT<EmptyIsNull>>());
                return true;
            case SE_COMP_GREATER_THAN:
                make(ETTypeTag<ETGTCharFunctorT<EmptyIsNull>>());
                return true;
            case SE_COMP_GREATER_THAN_OR_EQUAL:
                make(ETTypeTag<ETGECharFunctorT<EmptyIsNull>>());
                return true;
            case SE_COMP_LESS_THAN:
                make(ETTypeTag<ETLTCharFunctorT<EmptyIsNull>>());
                return true;
            case SE_COMP_LESS_THAN_OR_EQUAL:
                make(ETTypeTag<ETLECharFunctorT<EmptyIsNull>>());
                return true;
            default:
                return false;
        }
    }

private:
    static constexpr const char* SOURCE_PATH = "ETree/Boolean/ETComparisonDispatch";

    template <typename Make, typename First, typename... Rest>
    static auto WithTypeAt(std::size_t index, Make& make, ETTypeList<First, Rest...>)
    {
        if constexpr (0 == sizeof...(Rest))
        {
            return make(ETTypeTag<First>());
        }
        else
        {
            if (0 == index)
            {
                return make(ETTypeTag<First>());
            }
            return WithTypeAt(index - 1, make, ETTypeList<Rest...>());
        }
    }
};

} // namespace SQLEngine
} // namespace Orvex
