#pragma once

#include "SQLEngine/AETree/AENodeListT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Orvex {
namespace SQLEngine {

// An ordered list of shared values: arguments, select, grouping and sort lists, row values. It is
// a node but not a value: it has no type and no column description.
class AEValueList : public AENodeListT<AENode, AEValueExpr>
{
public:
    AEValueList() = default;

    void AcceptVisitor(AENodeVisitor& visitor) override;
    // Every element cloned in order, the copy their parent.
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    AEValueList* GetAsValueList() override { return this; }
    const AEValueList* GetAsValueList() const override { return this; }

    // Whether an element is, or contains, a dynamic parameter.
    bool HasDynamicParameterExpr() const;
    // Sets the flag on every element and down their subtrees.
    void SetDynamicParameterExpr(bool isDynamicParameterExpr);

private:
    AEValueList(const AEValueList&) = default;
};

} // namespace SQLEngine
} // namespace Orvex
