#pragma once

#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"

namespace Orvex {
namespace SQLEngine {

// UNION, EXCEPT and INTERSECT: two queries combined, with or without ALL.
class AESetOperation : public AEBinaryRelationalExpr
{
public:
    bool IsAllOptPresent() const { return m_isAllOptPresent; }
    void SetAllOptPresent(bool isAllOptPresent) { m_isAllOptPresent = isAllOptPresent; }

    // ALL keeps duplicate rows, so it is part of equality.
    bool IsEqual(const AENode* other) const override;

protected:
    AESetOperation(Support::AutoPtr<AERelationalExpr> left, Support::AutoPtr<AERelationalExpr> right, bool isAllOptPresent);
    AESetOperation(const AESetOperation& other) = default;

    // Left column i; EXCEPT and INTERSECT take their columns from the left query.
    std::uint16_t GetLeftColumnCount(const char* sourcePath, int line) const;
    DSI::IColumn* GetLeftColumn(std::uint16_t column, const char* sourcePath, int line) const;
    // Column i of the result is column i of both queries.
    void SetDataNeededOnBoth(std::uint16_t column, bool needed, const char* sourcePath, int line);

private:
    bool m_isAllOptPresent;
};

} // namespace SQLEngine
} // namespace Orvex
