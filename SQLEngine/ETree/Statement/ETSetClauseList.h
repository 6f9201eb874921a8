#pragma once

#include "SQLEngine/ETree/ETNode.h"
#include "SQLEngine/ETree/ETNodeListT.h"
#include "SQLEngine/ETree/Statement/ETSetClause.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

class ETDataRequest;

// The assignments of an UPDATE in statement order, appended by whoever builds the statement.
// A node, not an expression: the statement drives it with the plain members below.
class ETSetClauseList : public ETNodeListT<ETNode, ETSetClause>
{
public:
    ETSetClauseList() = default;

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_SET_CLAUSE_LIST; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETSetClauseList"); }

    // Every clause, in list order.
    void Open();
    void Close();

    // For clause `index`; "InvalidArgument" past the list.
    bool IsOpen(short index);
    bool RetrieveData(std::uint16_t index, ETDataRequest& request);
    std::uint16_t GetColumnIndex(std::uint16_t index) const;
};

} // namespace SQLEngine
} // namespace Orvex
