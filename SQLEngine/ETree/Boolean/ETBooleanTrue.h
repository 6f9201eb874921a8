#pragma once

#include "SQLEngine/ETree/ETBooleanExpr.h"

namespace Orvex {
namespace SQLEngine {

// The condition that always holds; it has no children and nothing to open.
class ETBooleanTrue : public ETBooleanExpr
{
public:
    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_BOOLEAN_TRUE; }
    unsigned int GetChildCount() const override { return 0; }
    // "InvalidOperation" for every index.
    ETNode* GetChild(unsigned int index) override;
    Support::orvex_wstring GetLogString() const override;
    void Close() override {}
    bool IsOpen() override { return true; }
    void Reset() override {}
    void Open() override {}
    ETBoolean Evaluate() override { return ET_TRUE; }
};

} // namespace SQLEngine
} // namespace Orvex
