#pragma once

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"

namespace Orvex {
namespace SQLEngine {

// DROP VIEW. The grammar accepts it, the builder refuses it: no tree holds one, so cloning and child
// access are left to a class that gives it content.
class AEDropView : public AERowCountStatement
{
public:
    void AcceptVisitor(AENodeVisitor& visitor) override { visitor.VisitDropView(this); }
    AENodeType GetNodeType() const override { return AE_NT_DROP_VIEW; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring(L"AEDropView"); }

    AEDropView* GetAsDropView() override { return this; }
    const AEDropView* GetAsDropView() const override { return this; }

protected:
    AEDropView() = default;
};

} // namespace SQLEngine
} // namespace Orvex
