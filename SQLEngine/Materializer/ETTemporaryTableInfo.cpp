#include "SQLEngine/Materializer/ETTemporaryTableInfo.h"

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex {
namespace SQLEngine {

ETTemporaryTableInfo::ETTemporaryTableInfo(DSI::IColumns* columns, ETRelationalExpr* source, bool) :
    DSI::TemporaryTableInfo(columns)
{
    if (nullptr != source)
    {
        SE_THROW_INVALID_OPR("ETTemporaryTableInfo", "TemporaryTable/ETTemporaryTableInfo");
    }
    const std::uint16_t count = columns->GetColumnCount();
    m_longDataFlags.assign(count, 0);
    for (std::uint16_t column = 0; column < count; ++column)
    {
        if (columns->GetColumn(column)->GetMetadata()->IsLOBType())
        {
            m_longDataFlags[column] = 1;
        }
    }
}

} // namespace SQLEngine
} // namespace Orvex
