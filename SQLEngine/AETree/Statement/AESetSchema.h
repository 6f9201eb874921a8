#pragma once

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Statement/AESetStatement.h"

namespace Orvex {
namespace SQLEngine {

// SET SCHEMA. The grammar accepts it, the builder refuses it: no tree holds one, so cloning and child
// access are left to a class that gives it content.
class AESetSchema : public AESetStatement
{
public:
    void AcceptVisitor(AENodeVisitor& visitor) override { visitor.VisitSetSchema(this); }
    AENodeType GetNodeType() const override { return AE_NT_SET_SCHEMA; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring(L"AESetSchema"); }

    AESetSchema* GetAsSetSchema() override { return this; }
    const AESetSchema* GetAsSetSchema() const override { return this; }

protected:
    AESetSchema() = default;
};

} // namespace SQLEngine
} // namespace Orvex
