#pragma once

#include "SQLEngine/ETree/ETNode.h"
#include "SQLEngine/ETree/ETNodeListT.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

class ETDataRequest;

// An ordered list of shared value nodes that its owner drives together and reads by index: the
// arguments of a function or procedure, the values of a projection, an IN list. A node but not a
// value: a list cannot stand where a value is expected.
class ETValueList : public ETNodeListT<ETNode, ETValueExpr>
{
public:
    ETValueList() = default;

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_VALUE_LIST; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETValueList"); }

    // Appends a member; "InvalidArgument" for null, the list unchanged.
    void AddNode(Support::SharedPtr<ETValueExpr> node);

    // Each the same step on every member, in index order.
    void Open();
    void Close();
    void Reset();
    void Update();

    // For one member; "InvalidArgument" past the list.
    bool IsOpen(short index);
    bool RetrieveData(unsigned short index, ETDataRequest& request);

private:
    void ForEachMember(void (ETValueExpr::*step)());
};

} // namespace SQLEngine
} // namespace Orvex
