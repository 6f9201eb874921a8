#pragma once

#include "SQLEngine/ETree/ETValueExpr.h"

namespace Orvex {
namespace SQLEngine {

// The NULL of the statement, and the missing ELSE of a CASE.
class ETNull : public ETValueExpr
{
public:
    ETNull() = default;

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_NULL; }
    unsigned int GetChildCount() const override { return 0; }
    // "InvalidOperation" for every index.
    ETNode* GetChild(unsigned int index) override;
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETNull"); }
    void Close() override {}
    bool IsOpen() override { return true; }
    void Open() override {}
    // Sets only the holder's NULL flag; length and bytes keep what they held. Always false.
    bool RetrieveData(ETDataRequest& request) override;
};

} // namespace SQLEngine
} // namespace Orvex
