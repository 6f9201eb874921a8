#include "SQLEngine/AEBuilder/Statement/AEDdlStatementBuilder.h"

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AEBuilder/AEBuilderHelpers.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Statement/AECreateIndex.h"
#include "SQLEngine/AETree/Statement/AECreateTable.h"
#include "SQLEngine/AETree/Statement/AEDropIndex.h"
#include "SQLEngine/AETree/Statement/AEDropTable.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtIndexColumn.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/DSIExt/IColumnFactory.h"
#include "SQLEngine/DSIExt/PrimaryKeyConstraint.h"
#include "SQLEngine/DSIExt/UniqueConstraint.h"
#include "SQLEngine/Parser/PSIntervalDataTypeParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvex
{
namespace SQLEngine
{

namespace
{

constexpr const char* SOURCE_PATH = "AEBuilder/Statement/AEDdlStatementBuilder";

const DSI::DSIConnPropertyKey CREATE_TABLE_KEY = DSI::DSIConnPropertyKey(34);    // SQL_CREATE_TABLE
const DSI::DSIConnPropertyKey DDL_INDEX_KEY = DSI::DSIConnPropertyKey(44);       // SQL_DDL_INDEX
const DSI::DSIConnPropertyKey DROP_TABLE_KEY = DSI::DSIConnPropertyKey(52);      // SQL_DROP_TABLE
const DSI::DSIConnPropertyKey IDENTIFIER_CASE_KEY = DSI::DSIConnPropertyKey(57); // SQL_IDENTIFIER_CASE

constexpr std::uint32_t CT_CREATE_TABLE = 0x1;
constexpr std::uint32_t CT_TABLE_CONSTRAINT = 0x1000;
constexpr std::uint32_t DT_DROP_TABLE = 0x1;
constexpr std::uint32_t DI_CREATE_INDEX = 0x1;
constexpr std::uint32_t DI_DROP_INDEX = 0x2;
constexpr std::uint16_t IC_SENSITIVE = 3;

DSIExtDataEngineContext* ContextOf(DSIExtSqlDataEngine* engine)
{
    return engine->GetContext().Get();
}

void RequireSupport(DSIExtDataEngineContext* context, DSI::DSIConnPropertyKey key, std::uint32_t bit,
                    SESqlErrorType refusal)
{
    if (0 == (context->GetProperty(key)->GetUInt32Value() & bit))
    {
        throw SESqlErrorException(SESqlError(refusal));
    }
}

bool IsCaseSensitive(DSIExtDataEngineContext* context)
{
    return IC_SENSITIVE == context->GetProperty(IDENTIFIER_CASE_KEY)->GetUInt16Value();
}

Support::orvex_wstring TextOf(PSParseNode* node)
{
    return AEIsAbsent(node) ? Support::orvex_wstring("") : node->ToString();
}

// The catalog, schema and table of a PS_NT_TABLE_NAME, completed as the connection takes them.
struct TableName
{
    Support::orvex_wstring m_catalog{""};
    Support::orvex_wstring m_schema{""};
    Support::orvex_wstring m_table{""};
};

TableName ReadTableName(DSIExtDataEngineContext* context, PSParseNode* node)
{
    if (!AEIsNodeOfType(node, PS_NT_TABLE_NAME) || 2 != node->GetChildCount())
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    TableName name;
    name.m_table = TextOf(node->GetChild(1));
    PSParseNode* qualifier = node->GetChild(0);
    if (!AEIsAbsent(qualifier))
    {
        if (2 != qualifier->GetChildCount())
        {
            SE_THROW_INVALID_PT(SOURCE_PATH);
        }
        name.m_catalog = TextOf(qualifier->GetChild(0));
        name.m_schema = TextOf(qualifier->GetChild(1));
    }
    AEUtils::AdjustCatalogAndSchema(context, name.m_catalog, name.m_schema, true);
    return name;
}

void RequireTable(DSIExtSqlDataEngine* engine, const TableName& name)
{
    if (!engine->DoesTableExist(name.m_catalog, name.m_schema, name.m_table))
    {
        throw SESqlErrorException(SESqlError(TableOrViewNotFound), {name.m_table});
    }
}

// The table to index, after RequireTable: one that has gone since is not found either.
Support::SharedPtr<DSIExtResultSet> OpenForUpdate(DSIExtSqlDataEngine* engine, const TableName& name)
{
    Support::SharedPtr<DSIExtResultSet> table =
        engine->OpenTable(name.m_catalog, name.m_schema, name.m_table, DSIEXT_TABLE_OPEN_UPDATE);
    if (table.IsNull())
    {
        throw SESqlErrorException(SESqlError(TableOrViewNotFound), {name.m_table});
    }
    return table;
}

Support::orvex_wstring NameOf(DSI::IColumn* column)
{
    Support::orvex_wstring name;
    column->GetName(name);
    return name;
}

// The position of the first column whose name equals name under the case rule; -1 for none.
std::int32_t FindTableColumn(DSI::IColumns* columns, const Support::orvex_wstring& name, bool caseSensitive)
{
    const std::uint16_t count = columns->GetColumnCount();
    for (std::uint16_t i = 0; i < count; ++i)
    {
        if (NameOf(columns->GetColumn(i)).IsEqual(name, caseSensitive))
        {
            return i;
        }
    }
    return -1;
}

// The index column whose name equals name under the case rule; null for none.
DSIExtIndexColumn* FindInIndex(std::vector<DSIExtIndexColumn>& index, const Support::orvex_wstring& name,
                               bool caseSensitive)
{
    for (DSIExtIndexColumn& column : index)
    {
        if (NameOf(&column).IsEqual(name, caseSensitive))
        {
            return &column;
        }
    }
    return nullptr;
}

// SQL_INTERVAL_SECOND, DAY_TO_SECOND, HOUR_TO_SECOND and MINUTE_TO_SECOND.
bool HasSecondsField(std::int16_t intervalType)
{
    return (106 == intervalType) || (110 == intervalType) || (112 == intervalType) || (113 == intervalType);
}

DSI::DSINullable ReadNullability(PSParseNode* constraint)
{
    if (AEIsAbsent(constraint))
    {
        return DSI::DSI_NULLABLE_UNKNOWN;
    }
    if (0 == constraint->GetChildCount() || AEIsAbsent(constraint->GetChild(0)))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    switch (constraint->GetChild(0)->GetFlagValue())
    {
    case PS_FLAG_NULL:
        return DSI::DSI_NULLABLE;
    case PS_FLAG_NOTNULL:
        return DSI::DSI_NO_NULLS;
    default:
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
}

ColumnSortOrder ReadSortOrder(PSParseNode* flag)
{
    if (AEIsAbsent(flag))
    {
        return SORT_UNSPECIFIED;
    }
    switch (flag->GetFlagValue())
    {
    case PS_FLAG_ASC:
        return SORT_ASCENDING;
    case PS_FLAG_DESC:
        return SORT_DESCENDING;
    default:
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
}

} // namespace

AEDdlStatementBuilder::AEDdlStatementBuilder(DSIExtSqlDataEngine* engine) : AEStatementBuilderBase(engine) {}

void AEDdlStatementBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    switch (node->GetNonTerminalType())
    {
    case PS_NT_CREATE_INDEX_STATEMENT:
        BuildCreateIndex(node);
        break;
    case PS_NT_CREATE_TABLE_STATEMENT:
        BuildCreateTable(node);
        break;
    case PS_NT_DROP_INDEX_STATEMENT:
        BuildDropIndex(node);
        break;
    case PS_NT_DROP_TABLE_STATEMENT:
        BuildDropTable(node);
        break;
    default:
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
}

void AEDdlStatementBuilder::BuildCreateTable(PSNonTerminalParseNode* node)
{
    DSIExtDataEngineContext* context = ContextOf(GetDataEngine());
    RequireSupport(context, CREATE_TABLE_KEY, CT_CREATE_TABLE, CreateTableNotSupported);
    AEUtils::CheckReadOnly(context, Support::orvex_wstring("CREATE"));
    if (3 != node->GetChildCount() || AEIsAbsent(node->GetChild(0)) || AEIsAbsent(node->GetChild(1)))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    const TableName name = ReadTableName(context, node->GetChild(0));
    if (GetDataEngine()->DoesTableExist(name.m_catalog, name.m_schema, name.m_table))
    {
        throw SESqlErrorException(SESqlError(TableOrViewAlreadyExists), {name.m_table});
    }

    const bool caseSensitive = IsCaseSensitive(context);
    std::unique_ptr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
    IColumnFactory* factory = context->GetCustomBehaviorProvider()->GetColumnFactory();
    PSParseNode* definitions = node->GetChild(1);
    for (unsigned i = 0; i < definitions->GetChildCount(); ++i)
    {
        std::unique_ptr<DSI::IColumn> column(CreateColumnDefinition(
            name.m_catalog, name.m_schema, name.m_table, definitions->GetChild(i), factory));
        const Support::orvex_wstring columnName = NameOf(column.get());
        if (FindTableColumn(columns.get(), columnName, caseSensitive) >= 0)
        {
            throw SESqlErrorException(SESqlError(NonUniqueColRef), {columnName});
        }
        columns->AddColumn(column.release());
    }

    Support::AutoVector<TableConstraint> constraints;
    PSParseNode* constraintList = node->GetChild(2);
    if (!AEIsAbsent(constraintList))
    {
        RequireSupport(context, CREATE_TABLE_KEY, CT_TABLE_CONSTRAINT, TableConstraintNotSupported);
        for (unsigned i = 0; i < constraintList->GetChildCount(); ++i)
        {
            constraints.push_back(
                CreateTableConstraint(constraintList->GetChild(i), columns.get(), caseSensitive));
        }
    }
    Support::SharedPtr<TableSpecification> newTable(
        new TableSpecification(name.m_catalog, name.m_schema, name.m_table, constraints, columns.release()));
    m_result = Support::AutoPtr<AEStatement>(new AECreateTable(newTable));
}

DSI::IColumn* AEDdlStatementBuilder::CreateColumnDefinition(const Support::orvex_wstring& catalog,
                                                            const Support::orvex_wstring& schema,
                                                            const Support::orvex_wstring& table,
                                                            PSParseNode* definition, IColumnFactory* factory)
{
    if (AEIsAbsent(definition) || 3 != definition->GetChildCount() || AEIsAbsent(definition->GetChild(1)))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    const Support::orvex_wstring columnName = TextOf(definition->GetChild(0));
    PSParseNode* dataType = definition->GetChild(1);
    if (0 == dataType->GetChildCount())
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    PSParseNode* typeNode = dataType->GetChild(0);
    // NULL and NOT NULL are read for every type, intervals included.
    const DSI::DSINullable nullable = ReadNullability(definition->GetChild(2));
    Support::orvex_wstring typeName;
    std::vector<Support::orvex_wstring> parameters;
    if (!AEIsAbsent(typeNode) && PS_DT_INTERVAL_DATATYPE == typeNode->GetDataType())
    {
        const PSIntervalDataTypeParseNode* interval =
            static_cast<const PSIntervalDataTypeParseNode*>(typeNode);
        const std::int16_t sqlType = interval->GetSqlType();
        parameters.emplace_back(std::to_string(interval->GetLeadingFieldPrecision()));
        // The column factory refuses a seconds precision for an interval without seconds.
        if (HasSecondsField(sqlType))
        {
            parameters.emplace_back(std::to_string(interval->GetFractionalSecondsPrecision()));
        }
        typeName = Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance->GetStringForSqlType(
            sqlType);
    }
    else
    {
        typeName = TextOf(typeNode);
        PSParseNode* attributes = dataType->GetChildCount() > 1 ? dataType->GetChild(1) : nullptr;
        if (!AEIsAbsent(attributes))
        {
            for (unsigned i = 0; i < attributes->GetChildCount(); ++i)
            {
                parameters.push_back(TextOf(attributes->GetChild(i)));
            }
        }
    }
    return factory->CreateColumn(catalog, schema, table, columnName, typeName, parameters, nullable);
}

TableConstraint* AEDdlStatementBuilder::CreateTableConstraint(PSParseNode* definition, DSI::IColumns* columns,
                                                              bool caseSensitive)
{
    if (AEIsAbsent(definition) || 2 != definition->GetChildCount() || AEIsAbsent(definition->GetChild(0)) ||
        AEIsAbsent(definition->GetChild(1)))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    PSParseNode* names = definition->GetChild(1);
    std::vector<std::uint16_t> positions;
    for (unsigned k = 0; k < names->GetChildCount(); ++k)
    {
        const Support::orvex_wstring name = TextOf(names->GetChild(k));
        const std::int32_t position = FindTableColumn(columns, name, caseSensitive);
        if (position < 0)
        {
            // Position 0 would silently put the constraint on the first column.
            throw SESqlErrorException(SESqlError(ColumnNotFound), {name});
        }
        positions.push_back(static_cast<std::uint16_t>(position));
    }
    switch (definition->GetChild(0)->GetFlagValue())
    {
    case PS_FLAG_UNIQUE:
        return new UniqueConstraint(positions);
    case PS_FLAG_PRIMARY_KEY:
        return new PrimaryKeyConstraint(positions);
    default:
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
}

void AEDdlStatementBuilder::BuildDropTable(PSNonTerminalParseNode* node)
{
    DSIExtDataEngineContext* context = ContextOf(GetDataEngine());
    RequireSupport(context, DROP_TABLE_KEY, DT_DROP_TABLE, DropTableNotSupported);
    AEUtils::CheckReadOnly(context, Support::orvex_wstring("DROP"));
    if (1 != node->GetChildCount() || AEIsAbsent(node->GetChild(0)))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    const TableName name = ReadTableName(context, node->GetChild(0));
    RequireTable(GetDataEngine(), name);
    m_result = Support::AutoPtr<AEStatement>(new AEDropTable(name.m_catalog, name.m_schema, name.m_table));
}

void AEDdlStatementBuilder::BuildCreateIndex(PSNonTerminalParseNode* node)
{
    DSIExtDataEngineContext* context = ContextOf(GetDataEngine());
    RequireSupport(context, DDL_INDEX_KEY, DI_CREATE_INDEX, CreateIndexNotSupported);
    AEUtils::CheckReadOnly(context, Support::orvex_wstring("CREATE"));
    if (5 != node->GetChildCount() || AEIsAbsent(node->GetChild(2)) || AEIsAbsent(node->GetChild(3)) ||
        AEIsAbsent(node->GetChild(4)))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    bool isUnique = false;
    if (!AEIsAbsent(node->GetChild(0)))
    {
        if (PS_FLAG_UNIQUE != node->GetChild(0)->GetFlagValue())
        {
            SE_THROW_INVALID_PT(SOURCE_PATH);
        }
        isUnique = true;
    }
    const Support::orvex_wstring indexType = TextOf(node->GetChild(1));
    const Support::orvex_wstring indexName = node->GetChild(2)->ToString();
    const TableName name = ReadTableName(context, node->GetChild(3));
    RequireTable(GetDataEngine(), name);
    Support::SharedPtr<DSIExtResultSet> table = OpenForUpdate(GetDataEngine(), name);
    PSParseNode* orderColumns = node->GetChild(4);
    if (!AEIsNodeOfType(orderColumns, PS_NT_ORDER_COLUMN_LIST))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }

    const bool caseSensitive = IsCaseSensitive(context);
    DSI::IColumns* tableColumns = table->GetSelectColumns();
    std::vector<DSIExtIndexColumn> index;
    for (unsigned i = 0; i < orderColumns->GetChildCount(); ++i)
    {
        PSParseNode* orderColumn = orderColumns->GetChild(i);
        if (AEIsAbsent(orderColumn) || 0 == orderColumn->GetChildCount())
        {
            SE_THROW_INVALID_PT(SOURCE_PATH);
        }
        const Support::orvex_wstring columnName = TextOf(orderColumn->GetChild(0));
        const std::int32_t position =
            (nullptr == tableColumns) ? -1 : FindTableColumn(tableColumns, columnName, caseSensitive);
        if (position < 0)
        {
            throw SESqlErrorException(SESqlError(ColumnNotFound), {columnName});
        }
        if (DSIExtIndexColumn* repeated = FindInIndex(index, columnName, caseSensitive))
        {
            throw SESqlErrorException(SESqlError(NonUniqueColRef), {NameOf(repeated)});
        }
        PSParseNode* order = orderColumn->GetChildCount() > 1 ? orderColumn->GetChild(1) : nullptr;
        index.emplace_back(tableColumns->GetColumn(static_cast<std::uint16_t>(position)),
                           ReadSortOrder(order));
    }
    m_result = Support::AutoPtr<AEStatement>(new AECreateIndex(indexName, index, indexType, isUnique, table));
}

void AEDdlStatementBuilder::BuildDropIndex(PSNonTerminalParseNode* node)
{
    DSIExtDataEngineContext* context = ContextOf(GetDataEngine());
    RequireSupport(context, DDL_INDEX_KEY, DI_DROP_INDEX, DropIndexNotSupported);
    AEUtils::CheckReadOnly(context, Support::orvex_wstring("DROP"));
    if (!AEHasPresentChildren(node, 2))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    const Support::orvex_wstring indexName = node->GetChild(0)->ToString();
    const TableName name = ReadTableName(context, node->GetChild(1));
    RequireTable(GetDataEngine(), name);
    m_result =
        Support::AutoPtr<AEStatement>(new AEDropIndex(indexName, OpenForUpdate(GetDataEngine(), name)));
}

} // namespace SQLEngine
} // namespace Orvex
