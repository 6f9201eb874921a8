#pragma once

#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

// CASE WHEN condition THEN result ... [ELSE result] END: the result of the first clause whose
// condition is TRUE, else the ELSE value; later clauses are not evaluated.
class ETSearchedCase : public ETValueExpr
{
public:
    // Takes over the list, whose members must be searched WHEN clauses ("InvalidArgument"
    // otherwise, or for no list). Without an ELSE the value is NULL.
    ETSearchedCase(ETValueList* whenClauses, Support::SharedPtr<ETValueExpr> elseExpr);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_SEARCHED_CASE; }
    unsigned int GetChildCount() const override { return 2; }
    // The clause list for 0, the ELSE value for 1; "InvalidOperation" for any other index.
    ETNode* GetChild(unsigned int index) override;
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETSearchedCase"); }
    void Close() override;
    bool IsOpen() override;
    void Reset() override;
    void Open() override;
    // The chosen value with the caller's request unchanged, and its more-data answer.
    bool RetrieveData(ETDataRequest& request) override;

private:
    // Declared ELSE first, so that the list is deleted before the ELSE value is released.
    Support::SharedPtr<ETValueExpr> m_elseExpr;
    Support::AutoPtr<ETValueList> m_whenClauses;
};

} // namespace SQLEngine
} // namespace Orvex
