/*
 * Holds what a value node knows about itself: an optional SQL type and a column description that
 * exists from construction on. The plain getters read the column description, and subclasses
 * override those whose answer lies elsewhere. Code here that needs a name or type calls these
 * virtual getters, so logging and name matching follow the overrides. The node also counts its
 * holders and deletes itself when the last one lets go.
 */
#include "SQLEngine/AETree/Value/AEValueExpr.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AEQColumnName.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/ILogger.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AETree/Value/AEValueExpr";
}

// No SQL type exists yet; until SetMetadata supplies one, the base GetMetadata throws.
AEValueExpr::AEValueExpr() : m_columnMetadata(new DSI::DSIColumnMetadata())
{
}

// The holder count is left at its initial 0, because the original's holders do not hold the copy.
// The column description is dereferenced unchecked, as the constructors give every node one.
AEValueExpr::AEValueExpr(const AEValueExpr& other)
    : AENode(other),
      DSI::IColumn(other),
      m_metadata(other.m_metadata ? new Support::SqlTypeMetadata(*other.m_metadata) : nullptr),
      m_columnMetadata(new DSI::DSIColumnMetadata(*other.m_columnMetadata)),
      m_isDynamicParameterExpr(other.m_isDynamicParameterExpr)
{
}

AEValueExpr::~AEValueExpr() = default;

// With two holders, the first release leaves 1 and the second reaches 0 and deletes. The node must
// therefore live on the heap, and the plain counter needs outside synchronization if threads share
// it.
void AEValueExpr::Release() const
{
    if (--m_refCount <= 0)
    {
        delete this;
    }
}

// Defines both overloads of a cast to throw, so a wrong cast fails at the call instead of yielding
// null. A class that really is the requested kind overrides its own cast to return itself.
#define AE_REFUSE_VALUE_CAST(Name)                                                                     \
    AE##Name* AEValueExpr::GetAs##Name() { SE_THROW_INVALID_OPR("GetAs" #Name, SOURCE_PATH); }        \
    const AE##Name* AEValueExpr::GetAs##Name() const { SE_THROW_INVALID_OPR("GetAs" #Name, SOURCE_PATH); }
// The list has to match the casts declared in the class; one declared there but left out here
// would have no definition to link against.
AE_REFUSE_VALUE_CAST(BinaryValueExpr)
AE_REFUSE_VALUE_CAST(UnaryValueExpr)
AE_REFUSE_VALUE_CAST(AggrFunction)
AE_REFUSE_VALUE_CAST(Column)
AE_REFUSE_VALUE_CAST(CountStarAggrFunction)
AE_REFUSE_VALUE_CAST(Default)
AE_REFUSE_VALUE_CAST(Literal)
AE_REFUSE_VALUE_CAST(IntervalLiteral)
AE_REFUSE_VALUE_CAST(Parameter)
AE_REFUSE_VALUE_CAST(ProxyColumn)
AE_REFUSE_VALUE_CAST(SearchedCase)
AE_REFUSE_VALUE_CAST(SearchedWhenClause)
AE_REFUSE_VALUE_CAST(SimpleCase)
AE_REFUSE_VALUE_CAST(SimpleWhenClause)
AE_REFUSE_VALUE_CAST(ScalarFn)
#undef AE_REFUSE_VALUE_CAST

void AEValueExpr::GetLabel(Support::orvex_wstring& out)
{
    out = m_columnMetadata->m_label;
}

void AEValueExpr::GetName(Support::orvex_wstring& out)
{
    out = m_columnMetadata->m_name;
}

void AEValueExpr::GetTableName(Support::orvex_wstring& out)
{
    out = m_columnMetadata->m_tableName;
}

void AEValueExpr::GetCatalogName(Support::orvex_wstring& out)
{
    out = m_columnMetadata->m_catalogName;
}

void AEValueExpr::GetSchemaName(Support::orvex_wstring& out)
{
    out = m_columnMetadata->m_schemaName;
}

std::int32_t AEValueExpr::GetUpdatable()
{
    return m_columnMetadata->m_updatable;
}

std::int32_t AEValueExpr::GetSearchable()
{
    return m_columnMetadata->m_searchable;
}

std::uintptr_t AEValueExpr::GetColumnSize()
{
    // The raw length becomes a size only through the type. An untyped value reports the length
    // unchanged.
    const unsigned int length = m_columnMetadata->m_columnLength;
    return m_metadata ? m_metadata->GetColumnSize(length) : length;
}

bool AEValueExpr::IsAutoUnique()
{
    return m_columnMetadata->m_autoUnique;
}

bool AEValueExpr::IsCaseSensitive()
{
    return m_columnMetadata->m_caseSensitive;
}

DSI::DSINullable AEValueExpr::IsNullable()
{
    return m_columnMetadata->m_nullable;
}

bool AEValueExpr::IsUnnamed()
{
    return m_columnMetadata->m_unnamed;
}

bool AEValueExpr::IsSortable()
{
    return m_columnMetadata->m_sortable;
}

std::int32_t AEValueExpr::GetCollatingCoercibility()
{
    return m_columnMetadata->m_collatingCoercibility;
}

DSI::DSICollatingSequence& AEValueExpr::GetCollatingSequence()
{
    return m_columnMetadata->m_collatingSequence;
}

void AEValueExpr::LogColumn(Support::ILogger* log)
{
    // This test covers only the entrance message; the name and type lines below are handed to the
    // logger at any level.
    if (log->GetLogLevel() > 5)
    {
        log->LogFunctionEntrance("Orvex::SQLEngine", "AEValueExpr", "LogColumn");
    }
    Support::orvex_wstring name;
    GetName(name);
    // The texts are arguments, never formats, so a "%" in a name is written as it is.
    log->LogTrace("Orvex::DSI", "DSIColumn", "LogColumn", "%s", ("\tName: " + name.GetAsUTF8()).c_str());
    // For a value without a type this call can throw, after the name line has already been
    // written.
    const std::string typeName = GetMetadata()->GetTypeName().GetAsUTF8();
    log->LogTrace("Orvex::DSI", "DSIColumn", "LogColumn", "%s", ("\tType: " + typeName).c_str());
}

Support::SqlTypeMetadata* AEValueExpr::GetMetadata()
{
    // Throws instead of returning null; derived classes can test with HasMetadata first.
    if (!m_metadata)
    {
        SE_THROW_INVALID_OPR("GetMetadata", SOURCE_PATH);
    }
    return m_metadata.Get();
}

DSI::DSIColumnMetadata* AEValueExpr::GetColumnMetadata()
{
    if (!m_columnMetadata)
    {
        SE_THROW_INVALID_OPR("GetColumnMetadata", SOURCE_PATH);
    }
    return m_columnMetadata.Get();
}

bool AEValueExpr::UpdateMetadata(DSIExtDataEngineContext*)
{
    return false;
}

void AEValueExpr::SetName(const Support::orvex_wstring& name)
{
    m_columnMetadata->m_name = name;
    m_columnMetadata->m_label = name;
    m_columnMetadata->m_unnamed = false;
}

void AEValueExpr::SetDynamicParameterExpr(bool isDynamicParameterExpr)
{
    // Set before the walk, so a node without children is covered too.
    m_isDynamicParameterExpr = isDynamicParameterExpr;
    for (unsigned int i = 0; i < GetChildCount(); ++i)
    {
        AENode* child = GetChild(i);
        // Only values carry the flag: a subquery's relation or a WHEN condition is passed over.
        if (!child)
        {
            continue;
        }
        // A list passes the flag on through its own method, so the values inside it are reached as
        // well.
        if (AE_NT_VALUE_LIST == child->GetNodeType())
        {
            child->GetAsValueList()->SetDynamicParameterExpr(isDynamicParameterExpr);
        }
        else if (child->IsValueExpr())
        {
            child->GetAsValueExpr()->SetDynamicParameterExpr(isDynamicParameterExpr);
        }
    }
}

void AEValueExpr::GetQColName(AEQColumnName& out)
{
    // Goes through the virtual getters, so a subclass that overrides one of them supplies its own
    // part of the name.
    GetName(out.m_columnName);
    GetTableName(out.m_tableName);
    GetSchemaName(out.m_schemaName);
    GetCatalogName(out.m_catalogName);
}

// Parts left empty in the given name act as wildcards, but empty parts of this value do not.
// Column C alone matches a value C of any table, while T.C fails against a value C that has no
// table name. The case rule applies to every part compared.
bool AEValueExpr::MatchName(const AEQColumnName& name, bool caseSensitive)
{
    AEQColumnName mine;
    GetQColName(mine);
    // A value without a column name matches nothing, not even an empty name.
    if (mine.m_columnName.IsEmpty() || !mine.m_columnName.IsEqual(name.m_columnName, caseSensitive))
    {
        return false;
    }
    if (!name.m_tableName.IsEmpty() && !name.m_tableName.IsEqual(mine.m_tableName, caseSensitive))
    {
        return false;
    }
    if (!name.m_schemaName.IsEmpty() && !name.m_schemaName.IsEqual(mine.m_schemaName, caseSensitive))
    {
        return false;
    }
    return name.m_catalogName.IsEmpty() || name.m_catalogName.IsEqual(mine.m_catalogName, caseSensitive);
}

void AEValueExpr::SetMetadata(Support::AutoPtr<Support::SqlTypeMetadata> metadata)
{
    // Pointers obtained earlier from GetMetadata refer to the replaced type and must not be used
    // after this.
    m_metadata = std::move(metadata);
}

} // namespace SQLEngine
} // namespace Orvex
