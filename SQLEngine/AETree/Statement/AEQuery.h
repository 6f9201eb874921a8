#pragma once

#include "SQLEngine/AETree/AEQueryOperation.h"
#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace DSI {
class DSIResultSetColumns;
class IColumns;
} // namespace DSI
namespace SQLEngine {

// The statement of a query: its operation's rows are the result.
class AEQuery : public AEUnaryExprT<AEStatement, AEQueryOperation, Support::AutoPtr<AEQueryOperation>>
{
public:
    explicit AEQuery(Support::AutoPtr<AEQueryOperation> operation);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    AEQuery* GetAsQuery() override { return this; }
    const AEQuery* GetAsQuery() const override { return this; }

    // One description per output column of the operation; owned by the caller.
    Support::AutoPtr<DSI::DSIResultSetColumns> CreateResultSetColumns();
    // Points a collection made by CreateResultSetColumns at the operation's current columns.
    void UpdateResultSetColumns(DSI::IColumns* columns);

private:
    // The statement part starts empty; the operation is cloned.
    AEQuery(const AEQuery& other) = default;
};

} // namespace SQLEngine
} // namespace Orvex
