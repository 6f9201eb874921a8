#pragma once

#include "SQLEngine/DSIExt/ICollator.h"
#include "SQLEngine/ETree/Boolean/ETComparisonFunctorT.h"
#include "SQLEngine/ETree/ETBoolean.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/SEComparisonType.h"
#include "Support/AutoPtr.h"
#include "Support/RightTrimmer.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

// Compares the character values two requests hold through a collator, trailing blanks and tabs
// left out. With EmptyIsNull clear a NULL side makes the comparison UNKNOWN. With it set the result
// is never UNKNOWN: two sides that are each NULL, empty or blank are equal, a NULL side against a
// non-empty one is FALSE for every operator, and the rest goes to the collator.
// The trimmers are made for the encoding of the left holder; both holders share one type.
template <SEComparisonType Op, bool EmptyIsNull>
class ETCharComparisonFunctorT
{
public:
    static constexpr SEComparisonType COMPARISON = Op;
    static constexpr bool EMPTY_IS_NULL = EmptyIsNull;

    // A null collator is accepted here: the nodes refuse it once the functor is whole.
    ETCharComparisonFunctorT(ETDataRequest& left, ETDataRequest& right, Support::SharedPtr<ICollator> collator)
        : m_left(*left.GetSqlData()), m_right(*right.GetSqlData()), m_collator(std::move(collator)),
          m_leftTrimmer(Support::RightTrimmer::CreateRightTrimmer(m_left.GetMetadata()->GetEncoding())),
          m_rightTrimmer(Support::RightTrimmer::CreateRightTrimmer(m_left.GetMetadata()->GetEncoding()))
    {
    }

    bool HasCollator() const { return !m_collator.IsNull(); }

    ETBoolean operator()()
    {
        if constexpr (!EmptyIsNull)
        {
            if (m_left.IsNull() || m_right.IsNull())
            {
                return ET_UNKNOWN;
            }
        }
        const Support::RightTrimmer::Result left = m_leftTrimmer->RightTrim(m_left);
        const Support::RightTrimmer::Result right = m_rightTrimmer->RightTrim(m_right);
        if constexpr (EmptyIsNull)
        {
            if ((0 == left.second) && (0 == right.second))
            {
                return ETHoldsForOrder<Op>(0) ? ET_TRUE : ET_FALSE;
            }
            if ((nullptr == left.first) || (nullptr == right.first))
            {
                return ET_FALSE;
            }
        }
        const int order = m_collator->Compare(left.first, left.second, right.first, right.second);
        return ETHoldsForOrder<Op>(order) ? ET_TRUE : ET_FALSE;
    }

private:
    Support::SqlData& m_left;
    Support::SqlData& m_right;
    Support::SharedPtr<ICollator> m_collator;
    // Declared after the collator, so that they go first, the right one before the left one.
    Support::AutoPtr<Support::RightTrimmer> m_leftTrimmer;
    Support::AutoPtr<Support::RightTrimmer> m_rightTrimmer;
};

// The six operators in each empty-string mode, one class each.
template <bool EmptyIsNull>
class ETEQCharFunctorT : public ETCharComparisonFunctorT<SE_COMP_EQUAL, EmptyIsNull>
{
public:
    using ETCharComparisonFunctorT<SE_COMP_EQUAL, EmptyIsNull>::ETCharComparisonFunctorT;
};

template <bool EmptyIsNull>
class ETNECharFunctorT : public ETCharComparisonFunctorT<SE_COMP_NOT_EQUAL, EmptyIsNull>
{
public:
    using ETCharComparisonFunctorT<SE_COMP_NOT_EQUAL, EmptyIsNull>::ETCharComparisonFunctorT;
};

template <bool EmptyIsNull>
class ETGTCharFunctorT : public ETCharComparisonFunctorT<SE_COMP_GREATER_THAN, EmptyIsNull>
{
public:
    using ETCharComparisonFunctorT<SE_COMP_GREATER_THAN, EmptyIsNull>::ETCharComparisonFunctorT;
};

template <bool EmptyIsNull>
class ETGECharFunctorT : public ETCharComparisonFunctorT<SE_COMP_GREATER_THAN_OR_EQUAL, EmptyIsNull>
{
public:
    using ETCharComparisonFunctorT<SE_COMP_GREATER_THAN_OR_EQUAL, EmptyIsNull>::ETCharComparisonFunctorT;
};

template <bool EmptyIsNull>
class ETLTCharFunctorT : public ETCharComparisonFunctorT<SE_COMP_LESS_THAN, EmptyIsNull>
{
public:
    using ETCharComparisonFunctorT<SE_COMP_LESS_THAN, EmptyIsNull>::ETCharComparisonFunctorT;
};

template <bool EmptyIsNull>
class ETLECharFunctorT : public ETCharComparisonFunctorT<SE_COMP_LESS_THAN_OR_EQUAL, EmptyIsNull>
{
public:
    using ETCharComparisonFunctorT<SE_COMP_LESS_THAN_OR_EQUAL, EmptyIsNull>::ETCharComparisonFunctorT;
};

} // namespace SQLEngine
} // namespace Orvex
