/*
 * Appends a single row, writes the default into its columns and finishes it, keeping the table
 * open only for that time.
 */
#include "SQLEngine/ETree/Statement/ETInsertDefaults.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Statement/ETOpenedNodes.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"

#include <cstdint>
#include <utility>

namespace Orvex {
namespace SQLEngine {

ETInsertDefaults::ETInsertDefaults(Support::AutoPtr<ETTable> table) : ETUnaryExprT(std::move(table))
{
}

void ETInsertDefaults::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitInsertDefaults(this);
}

void ETInsertDefaults::Execute()
{
    ETTable* table = GetOperand();
    ETOpenedNodes opened;
    table->Open(DSI::CURSOR_FORWARD_ONLY);
    opened.Opened([table] { table->Close(); });
    // Becomes 1 only after the row is finished, so a default that does not fit leaves the count at
    // 0.
    m_rowCount = 0;
    table->AppendRow();
    for (std::uint16_t column = 0; column < table->GetColumnCount(); ++column)
    {
        // Null data with a final true asks for the default; a true answer means truncation. Column
        // 0 is reported as 1.
        if (table->WriteData(column, nullptr, 0, true))
        {
            throw SESqlErrorException(SESqlError(RightDataTruncation, -1, static_cast<std::int32_t>(column) + 1));
        }
    }
    table->OnFinishRowUpdate();
    m_rowCount = 1;
    opened.CloseInOrder();
}

} // namespace SQLEngine
} // namespace Orvex
