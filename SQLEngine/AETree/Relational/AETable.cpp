/*
 * Wraps an opened table as a leaf of the tree. InitializeColumns puts one AEColumnHolder over each
 * select column, GetBaseColumn hands these holders out, and SetTable later points the same holders
 * at another table's columns. Names come from the correlation name when there is one and otherwise
 * from the table. Logging and IsEqual follow that rule, whereas IsSameUnderlyingTable asks the
 * table directly.
 */
#include "SQLEngine/AETree/Relational/AETable.h"

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AETree/AEColumnHolder.h"
#include "SQLEngine/AETree/AEInvalidAetException.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* TABLE_SOURCE_PATH = "AETree/Relational/AETable";
}

AETable::AETable(Support::SharedPtr<DSIExtResultSet> table) : m_table(std::move(table))
{
    InitializeColumns();
}

AETable::AETable(const AETable& other) : AETerminalExprT(other), m_table(other.m_table)
{
    // Holders are rebuilt and not shared; otherwise SetTable on one node would redirect the
    // columns of its copy.
    InitializeColumns();
}

// Defined here, where DSIResultSetColumns is a complete type. The header only forward-declares it,
// and the owning pointer needs the full type to delete it.
AETable::~AETable() = default;

void AETable::InitializeColumns()
{
    if (!m_table)
    {
        SE_THROW_INVALID_ARG(TABLE_SOURCE_PATH);
    }
    m_columns.Attach(new DSI::DSIResultSetColumns());
    DSI::IColumns* columns = m_table->GetSelectColumns();
    if (!columns)
    {
        throw AEInvalidAetException(AE_EK_INVALID_AET, SEErrorPlace(TABLE_SOURCE_PATH, __LINE__));
    }
    const std::uint16_t count = columns->GetColumnCount();
    for (std::uint16_t i = 0; i < count; ++i)
    {
        // The AutoPtr owns the holder until AddColumn has returned, so an exception there still
        // frees it. Detach then leaves it to m_columns.
        Support::AutoPtr<AEColumnHolder> holder(new AEColumnHolder(columns->GetColumn(i)));
        m_columns->AddColumn(holder.Get());
        holder.Detach();
    }
}

void AETable::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitTable(this);
}

AENode* AETable::Clone() const
{
    return new AETable(*this);
}

AENodeType AETable::GetNodeType() const
{
    return AE_NT_TABLE;
}

bool AETable::HasCorName() const
{
    return !GetCorName().IsEmpty();
}

void AETable::GetCatalogName(Support::orvex_wstring& out)
{
    if (HasCorName())
    {
        out = Support::orvex_wstring(L"");
        return;
    }
    m_table->GetCatalogName(out);
}

void AETable::GetSchemaName(Support::orvex_wstring& out)
{
    if (HasCorName())
    {
        out = Support::orvex_wstring(L"");
        return;
    }
    m_table->GetSchemaName(out);
}

void AETable::GetTableName(Support::orvex_wstring& out)
{
    if (HasCorName())
    {
        out = GetCorName();
        return;
    }
    m_table->GetTableName(out);
}

Support::orvex_wstring AETable::GetLogString() const
{
    // The getters read the table, which is not const; the node itself is not changed.
    AETable* self = const_cast<AETable*>(this);
    Support::orvex_wstring catalog;
    Support::orvex_wstring schema;
    Support::orvex_wstring table;
    self->GetCatalogName(catalog);
    self->GetSchemaName(schema);
    self->GetTableName(table);
    std::string line = "AETable: ";
    // Catalog c, schema s and table t give "AETable: c.s.t". With correlation name x the first two
    // come back empty and the line is "AETable: x".
    if (!catalog.IsEmpty())
    {
        line += catalog.GetAsUTF8() + ".";
    }
    if (!schema.IsEmpty())
    {
        line += schema.GetAsUTF8() + ".";
    }
    line += table.GetAsUTF8();
    return Support::orvex_wstring(line);
}

bool AETable::IsEqual(const AENode* other) const
{
    if (!other || other->GetNodeType() != AE_NT_TABLE)
    {
        return false;
    }
    return IsEqualComprehensive(other->GetAsRelationalExpr()->GetAsTable());
}

// Compares the names the getters report, so other must not be null. One table under the aliases a
// and b compares unequal, while two nodes that both have the correlation name a compare equal,
// because their catalog and schema are then empty.
bool AETable::IsEqualComprehensive(const AETable* other) const
{
    AETable* self = const_cast<AETable*>(this);
    AETable* that = const_cast<AETable*>(other);
    using Getter = void (AETable::*)(Support::orvex_wstring&);
    for (Getter getter : {&AETable::GetTableName, &AETable::GetSchemaName, &AETable::GetCatalogName})
    {
        Support::orvex_wstring mine;
        Support::orvex_wstring theirs;
        (self->*getter)(mine);
        (that->*getter)(theirs);
        if (mine.GetAsUTF8() != theirs.GetAsUTF8())
        {
            return false;
        }
    }
    return true;
}

bool AETable::IsSameUnderlyingTable(const AENode* node) const
{
    if (!node || node->GetNodeType() != AE_NT_TABLE)
    {
        return false;
    }
    DSIExtResultSet* mine = m_table.Get();
    DSIExtResultSet* theirs = node->GetAsRelationalExpr()->GetAsTable()->m_table.Get();
    // One shared table object needs no name comparison; separate objects are matched by their
    // three names below.
    if (mine == theirs)
    {
        return true;
    }
    using Getter = void (DSIExtResultSet::*)(Support::orvex_wstring&);
    // These are the table's own getters, which bypass the correlation name: table t read plainly
    // and read as x gives the same names on both sides.
    for (Getter getter : {&DSIExtResultSet::GetTableName, &DSIExtResultSet::GetSchemaName, &DSIExtResultSet::GetCatalogName})
    {
        Support::orvex_wstring myName;
        Support::orvex_wstring theirName;
        (mine->*getter)(myName);
        (theirs->*getter)(theirName);
        if (myName.GetAsUTF8() != theirName.GetAsUTF8())
        {
            return false;
        }
    }
    return true;
}

std::uint16_t AETable::GetColumnCount()
{
    return m_columns->GetColumnCount();
}

const IIndexMetadataList& AETable::GetIndexes() const
{
    return *m_table->GetIndexes();
}

void AETable::SetDataNeeded(std::uint16_t column, bool needed)
{
    m_table->SetDataNeeded(column, needed);
}

DSI::IColumn* AETable::GetBaseColumn(std::uint16_t column)
{
    return m_columns->GetColumn(column);
}

void AETable::SetTable(Support::SharedPtr<DSIExtResultSet> table)
{
    if (!table)
    {
        SE_THROW_INVALID_ARG(TABLE_SOURCE_PATH);
    }
    // Fetched before the move below empties the parameter. The pointer is still used afterwards,
    // when m_table keeps the table alive.
    DSI::IColumns* columns = table->GetSelectColumns();
    // A table without a description cannot stand for the columns the holders hand out.
    if (!columns || columns->GetColumnCount() != GetColumnCount())
    {
        SE_THROW_INVALID_ARG(TABLE_SOURCE_PATH);
    }
    m_table = std::move(table);
    const std::uint16_t count = GetColumnCount();
    for (std::uint16_t i = 0; i < count; ++i)
    {
        // The cast holds because InitializeColumns adds only AEColumnHolder objects. Holder i
        // takes column i of the new table, which is why the counts had to match.
        static_cast<AEColumnHolder*>(m_columns->GetColumn(i))->SetColumn(columns->GetColumn(i));
    }
}

} // namespace SQLEngine
} // namespace Orvex
