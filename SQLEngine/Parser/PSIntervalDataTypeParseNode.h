/*
 * Holds an interval type with its two precisions and keeps a text composed from them. The fields
 * have no setters, and both constructors build the text through UpdateString; a method that
 * changed a field would have to call it again.
 */
#pragma once

#include "SQLEngine/Parser/PSLeafParseNodeT.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// An interval data type with its precisions; the node text is its SQL form.
class PSIntervalDataTypeParseNode : public PSLeafParseNodeT<PSIntervalDataTypeParseNode,
                                        PS_DT_INTERVAL_DATATYPE,
                                        &IParseTreeVisitor::VisitIntervalDataTypeParseNode>
{
public:
    PSIntervalDataTypeParseNode(PSIntervalDataType type, unsigned leading, unsigned fractional);
    // Clone in the base template comes here, so a field added to the class must also be copied
    // here by hand.
    PSIntervalDataTypeParseNode(const PSIntervalDataTypeParseNode& other);

    PSIntervalDataType GetIntervalDataType() const override { return m_intervalType; }
    Support::orvex_wstring GetLogString() const override;
    unsigned GetLeadingFieldPrecision() const { return m_leadingPrecision; }
    unsigned GetFractionalSecondsPrecision() const { return m_fractionalPrecision; }
    std::int16_t GetSqlType() const;
    void UpdateString();

private:
    PSIntervalDataType m_intervalType;
    unsigned m_leadingPrecision;
    unsigned m_fractionalPrecision;
};

} // namespace SQLEngine
} // namespace Orvex
