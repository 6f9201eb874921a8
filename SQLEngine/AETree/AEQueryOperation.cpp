/*
 * Describes an operation's output columns to the outside and looks them up by name. The
 * descriptions are lists of AEColumnHolder objects standing in front of the operation's own
 * columns, so a list already handed out can later be pointed at other columns without being
 * rebuilt. The sort downcasts fail unless a subclass overrides them.
 */
#include "SQLEngine/AETree/AEQueryOperation.h"

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AETree/AEColumnHolder.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AETree/AEQueryOperation";

// The list takes the holder, and deletes it when it cannot.
void AddHolder(DSI::DSIResultSetColumns& list, DSI::IColumn* column)
{
    list.AddColumn(new AEColumnHolder(column));
}
} // namespace

AESort* AEQueryOperation::GetAsSort()
{
    SE_THROW_INVALID_OPR("GetAsSort", SOURCE_PATH);
}

const AESort* AEQueryOperation::GetAsSort() const
{
    SE_THROW_INVALID_OPR("GetAsSort", SOURCE_PATH);
}

AETopNSort* AEQueryOperation::GetAsTopNSort()
{
    SE_THROW_INVALID_OPR("GetAsTopNSort", SOURCE_PATH);
}

const AETopNSort* AEQueryOperation::GetAsTopNSort() const
{
    SE_THROW_INVALID_OPR("GetAsTopNSort", SOURCE_PATH);
}

DSI::DSIResultSetColumns* AEQueryOperation::CreateResultSetColumns()
{
    // The AutoPtr frees the half-built list if fetching or adding a column throws; Detach() then
    // passes ownership to the caller.
    Support::AutoPtr<DSI::DSIResultSetColumns> list(new DSI::DSIResultSetColumns());
    const std::uint16_t count = GetColumnCount();
    for (std::uint16_t i = 0; i < count; ++i)
    {
        AddHolder(*list, GetColumn(i));
    }
    return list.Detach();
}

DSI::DSIResultSetColumns* AEQueryOperation::CreateResultSetColumns(const std::vector<std::uint16_t>& columns)
{
    Support::AutoPtr<DSI::DSIResultSetColumns> list(new DSI::DSIResultSetColumns());
    for (std::uint16_t column : columns)
    {
        AddHolder(*list, GetColumn(column));
    }
    return list.Detach();
}

void AEQueryOperation::UpdateResultSetColumns(DSI::IColumns* columns)
{
    const std::uint16_t count = columns->GetColumnCount();
    for (std::uint16_t i = 0; i < count; ++i)
    {
        // The cast is unchecked, so the list must hold only AEColumnHolder objects. Holders are
        // matched by position: in a list made from column numbers {2, 0}, holder 0 would move from
        // column 2 to column 0.
        static_cast<AEColumnHolder*>(columns->GetColumn(i))->SetColumn(GetColumn(i));
    }
}

bool AEQueryOperation::FindColumn(const Support::orvex_wstring& name, std::uint16_t& index, bool caseSensitive)
{
    // An empty name is a caller's error, not a search that finds nothing.
    if (name.IsEmpty())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    const std::uint16_t count = GetColumnCount();
    for (std::uint16_t i = 0; i < count; ++i)
    {
        Support::orvex_wstring columnName;
        GetColumn(i)->GetName(columnName);
        if (columnName.IsEqual(name, caseSensitive))
        {
            index = i;
            return true;
        }
    }
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
