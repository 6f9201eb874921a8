#pragma once

#include "SQLEngine/ETree/Relational/ETUnaryRelationalExpr.h"
#include "SQLEngine/ETree/Value/ETWholeValueConverter.h"
#include "Support/AutoPtr.h"

#include <memory>
#include <vector>

namespace Orvex {
namespace Support {
class IWarningListener;
class SqlTypeMetadata;
} // namespace Support
namespace SQLEngine {

// Converts some columns of its child's rows into the types its consumer reads them in. A converted
// column's value is read and converted whole once per row and the consumer's pieces are cut from
// the result, so width-changing conversions of long values come out whole in any piece size.
class ETRelationalConvert : public ETUnaryRelationalExpr
{
public:
    // One entry per column: the type the child delivers a converted column in (referred to, so it
    // must outlive the node), or null for a column passed through. The listener is not owned and
    // receives conversion warnings. "InvalidArgument" for a null child.
    ETRelationalConvert(const std::vector<Support::SqlTypeMetadata*>& sourceTypes,
        Support::AutoPtr<ETRelationalExpr> child, Support::IWarningListener* listener);
    ~ETRelationalConvert() override;

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_RELATIONAL_CONVERT; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETRelationalConvert"); }

    void Open(DSI::DSICursorType cursorType) override;
    void Close() override;
    void Reset() override;
    bool IsOpen() override;

    // A passed-through column is the child's. A converted one is the request's piece of the
    // converted value, true while converted bytes remain after it; a request at offset 0 reads and
    // converts the child's value anew. A column's converter is bound to the type of the first
    // holder it fills: a holder of another type is refused with "InvalidOperation", unwritten.
    // "InvalidArgument" past the last column.
    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override;
    std::uint16_t GetColumnCount() override;
    std::size_t GetRowCount() override;
    bool IsOffsetSupported() override;
    // The child's; the converted values of the row left are forgotten, since a consumer re-reading
    // a long value through a bookmark asks for pieces past offset 0 of the row it goes to.
    bool GotoBookmark(const unsigned char* bookmark) override;

protected:
    bool DoMove(const ETMoveRequest& request) override;

private:
    // What a converted column keeps: the request the child fills (whole values), the converter
    // and whether it holds the current row's value.
    struct ConvertedColumn
    {
        ConvertedColumn(Support::SqlTypeMetadata* sourceType, Support::IWarningListener* listener);

        ETDataRequest m_request;
        ETWholeValueConverter m_converter;
        bool m_hasValue;
    };

    // Every converted column is read again at its next retrieval.
    void ForgetValues();

    // Reads the column's whole value from the child and converts it into `target`'s type.
    void ConvertWhole(std::uint16_t column, ConvertedColumn& converted, Support::SqlData& target);

    // Null where the column is passed through.
    std::vector<std::unique_ptr<ConvertedColumn>> m_columns;
    Support::IWarningListener* m_listener;
};

} // namespace SQLEngine
} // namespace Orvex
