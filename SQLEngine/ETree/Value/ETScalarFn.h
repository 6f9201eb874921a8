#pragma once

#include "SQLEngine/ETree/ETValueExpr.h"

namespace Orvex {
namespace SQLEngine {

// The base of every scalar-function node: one node kind and one visitor entry for all of them,
// whatever the function. Holds nothing; the argument bases add the arguments.
class ETScalarFn : public ETValueExpr
{
public:
    ETScalarFn() = default;

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_SCALAR_FN; }
    unsigned int GetChildCount() const override { return 0; }
    // "InvalidOperation" for every index: a node without arguments has no children.
    ETNode* GetChild(unsigned int index) override;

protected:
    // The failure of GetChild, also answered by the argument bases past their arity.
    [[noreturn]] static void RaiseNoSuchChild();
};

} // namespace SQLEngine
} // namespace Orvex
