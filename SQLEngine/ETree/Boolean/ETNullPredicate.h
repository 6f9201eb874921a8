#pragma once

#include "SQLEngine/ETree/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETUnaryExprT.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace Support {
class SqlData;
class SqlTypeMetadata;
} // namespace Support
namespace SQLEngine {

// value IS NULL; with the data engine's empty-string-is-NULL setting an empty value counts as NULL.
// Never UNKNOWN.
class ETNullPredicate : public ETUnaryExprT<ETBooleanExpr, ETValueExpr, Support::SharedPtr<ETValueExpr>>
{
public:
    // "InvalidArgument" for a null operand or type.
    ETNullPredicate(Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> operand, bool emptyStringIsNull);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_NULL_PREDICATE; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETNullPredicate"); }
    void Close() override { GetOperand()->Close(); }
    bool IsOpen() override { return GetOperand()->IsOpen(); }
    void Reset() override { GetOperand()->Reset(); }
    void Open() override { GetOperand()->Open(); }
    ETBoolean Evaluate() override;

    bool IsEmptyStringNull() const { return m_emptyStringIsNull; }

private:
    ETDataRequest m_request;
    Support::SqlData* m_data;
    bool m_emptyStringIsNull;
};

} // namespace SQLEngine
} // namespace Orvex
