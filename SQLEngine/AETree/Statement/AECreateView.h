#pragma once

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"

namespace Orvex {
namespace SQLEngine {

// CREATE VIEW. The grammar accepts it, the builder refuses it: no tree holds one, so cloning and child
// access are left to a class that gives it content.
class AECreateView : public AERowCountStatement
{
public:
    void AcceptVisitor(AENodeVisitor& visitor) override { visitor.VisitCreateView(this); }
    AENodeType GetNodeType() const override { return AE_NT_CREATE_VIEW; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring(L"AECreateView"); }

    AECreateView* GetAsCreateView() override { return this; }
    const AECreateView* GetAsCreateView() const override { return this; }

protected:
    AECreateView() = default;
};

} // namespace SQLEngine
} // namespace Orvex
