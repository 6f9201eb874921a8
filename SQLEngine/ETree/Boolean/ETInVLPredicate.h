#pragma once

#include "SQLEngine/DSIExt/DSIExtBinaryBooleanFunctor.h"
#include "SQLEngine/ETree/ETBinaryExprT.h"
#include "SQLEngine/ETree/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

// value IN (v1, v2, ...), compared by a data source's equality functor. The value is shared; the
// list and the functor are owned.
class ETInVLPredicate : public ETBinaryExprT<ETBooleanExpr, ETValueExpr, ETValueList, Support::SharedPtr<ETValueExpr>,
                            Support::AutoPtr<ETValueList>>
{
public:
    // The functor is handed the two requests, made from `type`. "InvalidArgument" for a null value,
    // list, type or functor: without a functor nothing could compare.
    ETInVLPredicate(Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left,
        Support::AutoPtr<ETValueList> list, Support::AutoPtr<DSIExtBinaryBooleanFunctor> functor);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_IN_VL_PREDICATE; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETInVLPredicate"); }
    void Close() override;
    // The value's state only.
    bool IsOpen() override;
    void Reset() override;
    void Open() override;
    // TRUE at the first element the functor finds equal (later ones are not read); UNKNOWN when the
    // value or an element was NULL; FALSE otherwise, an empty list included.
    ETBoolean Evaluate() override;

private:
    ETDataRequest m_leftRequest;
    ETDataRequest m_rightRequest;
    Support::AutoPtr<DSIExtBinaryBooleanFunctor> m_functor;
};

} // namespace SQLEngine
} // namespace Orvex
