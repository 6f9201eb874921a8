#pragma once

#include "SQLEngine/ETree/ETBinaryExprT.h"
#include "SQLEngine/ETree/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETRelationalExpr.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/SEQuantifierType.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex {
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

// A value compared with the rows of a one-column subquery (quantified comparisons, IN). It shares
// the value, owns the subquery and holds one request per side, made from the common type: the
// right one receives column 0 of the subquery's current row. The life cycle passes to the value,
// then the subquery.
class ETComplexBooleanExpr : public ETBinaryExprT<ETBooleanExpr, ETValueExpr, ETRelationalExpr,
                                 Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETRelationalExpr>>
{
public:
    void Close() override;
    // The subquery is asked only when the value is open.
    bool IsOpen() override;
    void Reset() override;
    // The subquery opens forward only.
    void Open() override;

    ETDataRequest& GetLeftRequest() { return m_leftRequest; }
    ETDataRequest& GetRightRequest() { return m_rightRequest; }

protected:
    // "InvalidArgument" for a null value, subquery or type; what was taken is released.
    ETComplexBooleanExpr(
        Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left, Support::AutoPtr<ETRelationalExpr> subquery);

    // Both holders not NULL and empty, before each evaluation.
    void ResetCache();
    // Column 0 of the subquery's current row into the right request.
    void FillRightData();

    // The scan every subquery predicate makes: rewinds the subquery, reads the value once and asks
    // `rowTest` (returning the row's ETBoolean) for each row after FillRightData. ANY stops at the
    // first TRUE row; ALL, being NOT ANY over the negated rows, at the first FALSE one. A row that
    // is UNKNOWN makes an undecided scan UNKNOWN. With `decideNullValueEarly`, a NULL value is
    // answered from one move without reading a row: UNKNOWN when there is one. With
    // `readValueFirst` the value is read before the rewind, so a value that fails leaves the
    // subquery where it was.
    template <typename RowTest>
    ETBoolean ScanSubquery(SEQuantifierType quantifier, const ETMoveRequest& move, bool decideNullValueEarly,
        RowTest&& rowTest, bool readValueFirst = false)
    {
        const bool isAll = (SE_QUANT_ANY != quantifier);
        ResetCache();
        if (readValueFirst)
        {
            GetLeft()->RetrieveData(m_leftRequest);
            GetRight()->Reset();
        }
        else
        {
            GetRight()->Reset();
            GetLeft()->RetrieveData(m_leftRequest);
        }
        if (decideNullValueEarly && m_leftRequest.GetSqlData()->IsNull())
        {
            if (GetRight()->Move(move))
            {
                return ET_UNKNOWN;
            }
            return isAll ? ET_TRUE : ET_FALSE;
        }
        bool sawUnknown = false;
        while (GetRight()->Move(move))
        {
            FillRightData();
            const ETBoolean row = isAll ? !rowTest() : rowTest();
            if (ET_TRUE == row)
            {
                return isAll ? ET_FALSE : ET_TRUE;
            }
            sawUnknown = sawUnknown || (ET_UNKNOWN == row);
        }
        if (sawUnknown)
        {
            return ET_UNKNOWN;
        }
        return isAll ? ET_TRUE : ET_FALSE;
    }

    // A typed functor's answer for the current row; a NULL row is UNKNOWN.
    template <typename F>
    ETBoolean TypedRowResult(const F& functor) const
    {
        if (m_rightRequest.GetSqlData()->IsNull())
        {
            return ET_UNKNOWN;
        }
        return functor() ? ET_TRUE : ET_FALSE;
    }

private:
    ETDataRequest m_leftRequest;
    ETDataRequest m_rightRequest;
};

} // namespace SQLEngine
} // namespace Orvex
