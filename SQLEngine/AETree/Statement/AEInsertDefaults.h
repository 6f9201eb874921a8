#pragma once

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

// INSERT INTO a table DEFAULT VALUES.
class AEInsertDefaults : public AEUnaryExprT<AERowCountStatement, AETable, Support::AutoPtr<AETable>>
{
public:
    explicit AEInsertDefaults(Support::AutoPtr<AETable> table);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    // A plain copy: nothing in it refers to another node.
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    AEInsertDefaults* GetAsInsertDefaults() override { return this; }
    const AEInsertDefaults* GetAsInsertDefaults() const override { return this; }

private:
    AEInsertDefaults(const AEInsertDefaults& other) = default;
};

} // namespace SQLEngine
} // namespace Orvex
