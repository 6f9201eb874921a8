#pragma once

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"

namespace Orvex {
namespace SQLEngine {

// ALTER TABLE. The grammar accepts it, the builder refuses it: no tree holds one, so cloning and child
// access are left to a class that gives it content.
class AEAlterTable : public AERowCountStatement
{
public:
    void AcceptVisitor(AENodeVisitor& visitor) override { visitor.VisitAlterTable(this); }
    AENodeType GetNodeType() const override { return AE_NT_ALTER_TABLE; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring(L"AEAlterTable"); }

    AEAlterTable* GetAsAlterTable() override { return this; }
    const AEAlterTable* GetAsAlterTable() const override { return this; }

protected:
    AEAlterTable() = default;
};

} // namespace SQLEngine
} // namespace Orvex
