/*
 * Collects a group's non-NULL argument values in a store and computes the aggregate from the
 * distinct ones at the first read. Update fills the store, RetrieveData calls the derived class's
 * CalculateValue once, and that walks the store with MoveToNextDistinctValue and, where it needs
 * the values, GetDistinctValue. Reset must come between groups, as it empties the store and drops
 * the kept result.
 */
#include "SQLEngine/ETree/Aggregates/ETDistinctAggregateFn.h"

#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlEngineException.h"
#include "Support/TypedDataWrapper/SqlData.h"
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

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
// These go into the error as written, so moving the code does not change the place it reports.
constexpr const char* DISTINCT_AGGREGATE_SOURCE_PATH = "ETree/Value/ETDistinctAggregateFn";
constexpr const char* GET_DISTINCT_VALUE_FUNCTION = "GetDistinctValue";
constexpr int GET_DISTINCT_VALUE_LINE = 129;
constexpr const char* VALUE_TOO_LONG_KEY = "DistinctValueTooLong";

// The store's table lays rows out in 16 KiB blocks and keeps 8 of them resident while sorting.
constexpr unsigned char STORE_CHARACTER_WIDTH = 2;
// 0x4000 is 16384 bytes, so 8 resident blocks come to 131072 bytes, or 128 KiB, for each DISTINCT
// node, since every node makes its own store.
constexpr unsigned int STORE_BLOCK_SIZE = 0x4000;
constexpr unsigned int STORE_SWAP_BLOCKS = 8;

[[noreturn]] void ThrowValueTooLong()
{
    throw SESqlEngineException(Support::DIAG_HY000, Support::ErrorException::AsciiKey(VALUE_TOO_LONG_KEY));
}
} // namespace

template <typename R, typename A>
ETDistinctAggregateFn<R, A>::ETDistinctAggregateFn(Support::SharedPtr<ETValueExpr> argument,
    Support::SqlTypeMetadata* argumentMetadata, unsigned int argumentColumnSize, SEAggrFunctionID aggregationType,
    std::atomic<bool>& isCanceled, DSIExtDataEngineContext* context)
    : ETAggregateFn(std::move(argument), argumentMetadata, aggregationType, SE_SET_QUANTIFIER_DISTINCT),
      m_resultValue(), m_isCalculated(false), m_isResultNull(true), m_hasCurrentValue(false)
{
    // One store serves the node for its whole life; Reset and Close empty it rather than replace
    // it.
    m_distinctValues = Support::AutoPtr<ETDistinctValueStore>(new ETDistinctValueStore(argumentMetadata,
        argumentColumnSize, STORE_CHARACTER_WIDTH, STORE_BLOCK_SIZE, STORE_SWAP_BLOCKS, isCanceled, context));
}

template <typename R, typename A>
ETDistinctAggregateFn<R, A>::~ETDistinctAggregateFn() = default;

template <typename R, typename A>
void ETDistinctAggregateFn<R, A>::Close()
{
    GetOperand()->Close();
    // Only the store is emptied: a result already calculated stays readable until Reset clears the
    // flags.
    m_distinctValues->Reset();
}

template <typename R, typename A>
void ETDistinctAggregateFn<R, A>::Reset()
{
    m_distinctValues->Reset();
    // m_resultValue needs no clearing, because it is read only after CalculateValue has run again
    // and reported a non-NULL result.
    m_isCalculated = false;
    m_isResultNull = true;
    m_hasCurrentValue = false;
}

template <typename R, typename A>
void ETDistinctAggregateFn<R, A>::Update()
{
    Support::SqlData* holder = GetArgumentRequest().GetSqlData();
    holder->SetNull(false);
    const bool hasMore = GetOperand()->RetrieveData(GetArgumentRequest());
    if (holder->IsNull())
    {
        // Leaves before a cell is appended, so NULLs never reach the store: a group of only NULLs
        // walks an empty store, giving COUNT 0 and AVG NULL.
        return;
    }
    // A value fetched or stored only in part would be compared on its prefix, merging values
    // that differ further on.
    if (hasMore)
    {
        ThrowValueTooLong();
    }
    // The cell comes first, since WriteData is given only the holder and the start offset 0, not a
    // place to write to.
    m_distinctValues->AppendCell();
    // True means that part of the value did not fit, the same condition as hasMore on the fetching
    // side.
    if (m_distinctValues->WriteData(holder, 0))
    {
        ThrowValueTooLong();
    }
}

template <typename R, typename A>
bool ETDistinctAggregateFn<R, A>::RetrieveData(ETDataRequest& request)
{
    // The walk moves through the store, so the result is kept and repeated reads return it without
    // walking again. An Update after the first read does not change the result until Reset.
    if (!m_isCalculated)
    {
        // For the inputs 3, 3, NULL and 5 the moves land on 3 and 5, so COUNT gives 2 and AVG
        // gives 8 / 2 = 4. The flag below is set only once this returns, so a calculation that
        // throws is not taken for a finished one.
        m_isResultNull = CalculateValue(m_resultValue);
        m_isCalculated = true;
    }
    Support::SqlData* holder = request.GetSqlData();
    if (m_isResultNull)
    {
        // Only the NULL case touches the flag; for a value the caller must pass a holder whose
        // flag is already clear.
        holder->SetNull(true);
    }
    else
    {
        *static_cast<R*>(holder->GetBuffer()) = m_resultValue;
    }
    return false;
}

template <typename R, typename A>
bool ETDistinctAggregateFn<R, A>::MoveToNextDistinctValue()
{
    // Remembered so that GetDistinctValue can refuse a read before the first move or after the
    // last value.
    m_hasCurrentValue = m_distinctValues->MoveNext();
    return m_hasCurrentValue;
}

template <typename R, typename A>
void ETDistinctAggregateFn<R, A>::GetDistinctValue(A& value)
{
    if (!m_hasCurrentValue)
    {
        throw SEInvalidOperationException(
            SE_EK_INVALID_OPR, SEErrorPlace(GET_DISTINCT_VALUE_FUNCTION, DISTINCT_AGGREGATE_SOURCE_PATH, GET_DISTINCT_VALUE_LINE));
    }
    // Reuses the request that Update fetches into, so the last fetched argument is overwritten.
    // The buffer is then read as A, which must therefore be the C++ type of the argument's holder.
    m_distinctValues->RetrieveValue(GetArgumentRequest());
    value = *static_cast<const A*>(GetArgumentRequest().GetSqlData()->GetBuffer());
}

// Every (result, argument) pair a DISTINCT aggregate is built on.
template class ETDistinctAggregateFn<double, signed char>;
// The member definitions are in this source file, so a pair missing from this list fails at link
// time when another source file uses it.
template class ETDistinctAggregateFn<double, unsigned char>;
template class ETDistinctAggregateFn<double, short>;
template class ETDistinctAggregateFn<double, unsigned short>;
template class ETDistinctAggregateFn<double, int>;
template class ETDistinctAggregateFn<double, unsigned int>;
template class ETDistinctAggregateFn<double, long long>;
template class ETDistinctAggregateFn<double, unsigned long long>;
template class ETDistinctAggregateFn<double, float>;
template class ETDistinctAggregateFn<double, double>;
// From here to the last interval class the result has the argument's own type, while the plain
// numeric arguments above average into double.
template class ETDistinctAggregateFn<Support::TDWExactNumericType, Support::TDWExactNumericType>;
template class ETDistinctAggregateFn<Support::TDWSingleFieldInterval, Support::TDWSingleFieldInterval>;
template class ETDistinctAggregateFn<Support::TDWYearMonthInterval, Support::TDWYearMonthInterval>;
template class ETDistinctAggregateFn<Support::TDWDayHourInterval, Support::TDWDayHourInterval>;
template class ETDistinctAggregateFn<Support::TDWDayMinuteInterval, Support::TDWDayMinuteInterval>;
template class ETDistinctAggregateFn<Support::TDWHourMinuteInterval, Support::TDWHourMinuteInterval>;
template class ETDistinctAggregateFn<Support::TDWSecondInterval, Support::TDWSecondInterval>;
template class ETDistinctAggregateFn<Support::TDWDaySecondInterval, Support::TDWDaySecondInterval>;
template class ETDistinctAggregateFn<Support::TDWHourSecondInterval, Support::TDWHourSecondInterval>;
template class ETDistinctAggregateFn<Support::TDWMinuteSecondInterval, Support::TDWMinuteSecondInterval>;
// Serves COUNT(DISTINCT x) for arguments of other types too: it never calls GetDistinctValue, so
// its A says nothing about the stored values.
template class ETDistinctAggregateFn<unsigned long long, unsigned long long>;

} // namespace SQLEngine
} // namespace Orvex
