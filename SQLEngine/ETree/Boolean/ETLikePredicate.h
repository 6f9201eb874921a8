#pragma once

#include "SQLEngine/ETree/ETBinaryExprT.h"
#include "SQLEngine/ETree/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

#include <string>

namespace Orvex {
namespace Support {
class SqlData;
class SqlTypeMetadata;
} // namespace Support
namespace SQLEngine {

// value LIKE pattern [ESCAPE escape] for the current row, matched code unit by code unit in the
// predicate's character type. The escape operand is not a child: walkers and logs see two.
class ETLikePredicate
    : public ETBinaryExprT<ETBooleanExpr, ETValueExpr, ETValueExpr, Support::SharedPtr<ETValueExpr>,
          Support::SharedPtr<ETValueExpr>>
{
public:
    // The escape may be null; value and pattern may not ("InvalidArgument"). Every operand already
    // delivers `type` (the escape a CHAR value).
    ETLikePredicate(Support::SqlTypeMetadata* type, bool emptyStringIsNull, Support::SharedPtr<ETValueExpr> value,
        Support::SharedPtr<ETValueExpr> pattern, Support::SharedPtr<ETValueExpr> escape);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_LIKE_PREDICATE; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETLikePredicate"); }
    void Close() override;
    bool IsOpen() override;
    void Reset() override;
    void Open() override;
    // An escape of other than one byte raises "InvalidEscapeChar" even when value or pattern is NULL;
    // a NULL escape is UNKNOWN whatever the rest.
    ETBoolean Evaluate() override;

private:
    void Initialize(Support::SqlTypeMetadata* type);
    void ResetCache();
    bool DoEmptyStringCheck() const;
    bool DoNullCheck() const;
    ETBoolean DoCharLikeCompare();
    ETBoolean DoWCharLikeCompare() const;

    Support::SharedPtr<ETValueExpr> m_escape;
    ETDataRequest m_valueRequest;
    ETDataRequest m_patternRequest;
    Support::AutoPtr<ETDataRequest> m_escapeRequest;
    Support::SqlData* m_valueData = nullptr;
    Support::SqlData* m_patternData = nullptr;
    Support::SqlData* m_escapeData = nullptr;
    bool m_isWide;
    bool m_isEmptyStringNull;
    // Terminated copies of the narrow operands, kept so that their storage is reused row after row.
    std::string m_valueText;
    std::string m_patternText;
    std::string m_escapeText;
};

} // namespace SQLEngine
} // namespace Orvex
