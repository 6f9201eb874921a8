#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETUnaryValueExpr.h"
#include "SQLEngine/ETree/Value/ETWholeValueConverter.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"

namespace Orvex {
namespace Support {
class IWarningListener;
class SqlTypeMetadata;
} // namespace Support
namespace SQLEngine {

// Converts its operand's value into the type of the holder its consumer hands over. The whole
// value is converted once per row (once per node for a literal or a negated literal) and the
// consumer's pieces are cut from that result, so conversions that change the width of characters
// never overlap, leave gaps or split a character between pieces.
class ETConvert : public ETUnaryValueExpr
{
public:
    // `operandType` describes the operand; the operand request keeps its own copy. The listener is
    // not owned and receives conversion warnings. "InvalidArgument" for a null operand.
    ETConvert(Support::SqlTypeMetadata* operandType, Support::SharedPtr<ETValueExpr> operand,
        Support::IWarningListener* listener);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_CONVERT; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETConvert"); }

    // The piece of the converted value the request asks for (offset, maximum size, -1 for all of
    // the rest); true while converted bytes remain after it. A request at offset 0 reads and
    // converts the operand anew, except for a literal. The converter is bound to the type of the
    // first holder: a holder of another type is refused with "InvalidOperation", left unwritten.
    bool RetrieveData(ETDataRequest& request) override;

private:
    // Reads the whole operand value and converts it; conversion errors propagate, warnings go to
    // the listener.
    void ConvertWhole(Support::SqlData& target);

    ETDataRequest m_operandRequest;
    Support::IWarningListener* m_listener;
    ETWholeValueConverter m_converter;
    // The result of a literal's one conversion, handed to the listener again at every retrieval.
    Support::AutoPtr<Support::ConversionResult> m_constantResult;
    bool m_isLiteral;
    bool m_constantStored;
    // m_converter holds the value of the current row.
    bool m_hasConverted;
};

} // namespace SQLEngine
} // namespace Orvex
