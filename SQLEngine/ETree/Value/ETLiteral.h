#pragma once

#include "SQLEngine/ETree/ETValueExpr.h"

namespace Orvex {
namespace SQLEngine {

// A literal of the statement: a leaf that holds its value from the moment the tree is built, so
// it may be read at any time and any number of times.
class ETLiteral : public ETValueExpr
{
public:
    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_LITERAL; }
    unsigned int GetChildCount() const override { return 0; }
    // "InvalidArgument" for every index.
    ETNode* GetChild(unsigned int index) override;
    void Close() override {}
    bool IsOpen() override { return true; }
    void Open() override {}

protected:
    ETLiteral() = default;
};

} // namespace SQLEngine
} // namespace Orvex
