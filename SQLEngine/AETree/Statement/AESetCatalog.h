#pragma once

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Statement/AESetStatement.h"

namespace Orvex {
namespace SQLEngine {

// SET CATALOG. The grammar accepts it, the builder refuses it: no tree holds one, so cloning and child
// access are left to a class that gives it content.
class AESetCatalog : public AESetStatement
{
public:
    void AcceptVisitor(AENodeVisitor& visitor) override { visitor.VisitSetCatalog(this); }
    AENodeType GetNodeType() const override { return AE_NT_SET_CATALOG; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring(L"AESetCatalog"); }

    AESetCatalog* GetAsSetCatalog() override { return this; }
    const AESetCatalog* GetAsSetCatalog() const override { return this; }

protected:
    AESetCatalog() = default;
};

} // namespace SQLEngine
} // namespace Orvex
