/*
 * Gathers what one prepare needs to know about its connection, statement and data engine, and
 * holds it steady while the engine's layers work. Connection and statement properties are cloned
 * into caches on first request, whereas the data engine's properties are copied in one go during
 * construction. The constructor also has the engine create its behaviour provider and fills it.
 * Type names are loaded later, by the first lookup. Parameters are filed as they are met, and
 * their pointers stay owned elsewhere.
 */
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/IConnection.h"
#include "DSI/IResult.h"
#include "DSI/IStatement.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/Variant.h"

#include <limits>
#include <vector>

namespace Orvex {
namespace SQLEngine {

namespace {

const char* const SOURCE_PATH = "DSIExt/DSIExtDataEngineContext.cpp";

const DSI::DSIConnPropertyKey CATALOGS_SUPPORTED = DSI::DSIConnPropertyKey(9);
const DSI::DSIConnPropertyKey ANSI_APPLICATION = DSI::DSIConnPropertyKey(17);
const DSI::DSIConnPropertyKey CURRENT_CATALOG = DSI::DSIConnPropertyKey(22);
const DSIExtDataEnginePropertyKey EMPTY_STRING_IS_NULL = DSIExtDataEnginePropertyKey(0);

// Zero-based positions in the type-information result; InitializeStringToDataTypeMap requests and
// reads these two columns and no others.
const std::uint16_t TYPE_NAME_COLUMN = 0;
const std::uint16_t DATA_TYPE_COLUMN = 1;

// A value that holds no wide string matches nothing, so a flag tested this way counts as off
// rather than failing.
bool IsText(const Support::AttributeData* value, const char* text, bool caseSensitive)
{
    const Support::orvex_wstring* held = value->GetWStringValue();
    return (nullptr != held) && held->IsEqual(Support::orvex_wstring(text), caseSensitive);
}

// The holder is built from the column's own metadata, so its type and encoding are those the
// result reports. The caller owns it.
std::unique_ptr<Support::SqlData> MakeHolder(DSI::IColumns* columns, std::uint16_t column)
{
    return std::unique_ptr<Support::SqlData>(Support::SingletonWrapperT<Support::SqlDataFactory>::s_instance->CreateNewSqlData(
        columns->GetColumn(column)->GetMetadata()));
}

} // namespace

// The map treats two names as the same key when neither sorts before the other, so "VARCHAR" and
// "varchar" share one entry. The length limit is the largest int, so that names are not told apart
// or merged by a shorter prefix.
bool DSIExtDataEngineContext::CaseBlindLess::operator()(
    const Support::orvex_wstring& left, const Support::orvex_wstring& right) const
{
    return left.Compare(right, std::numeric_limits<int>::max(), false) < 0;
}

DSIExtDataEngineContext::DSIExtDataEngineContext(DSI::IStatement* statement, DSIExtSqlDataEngine* engine)
    : m_dataEngine(engine), m_statement(statement)
{
    // This must come before the first GetProperty call, which goes through m_statement to reach
    // the connection.
    if (nullptr == statement)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // Whether catalogs are supported, and the current catalog, stay as they were when the
    // prepare began.
    if (IsText(GetProperty(CATALOGS_SUPPORTED), "Y", true))
    {
        // The returned value is not used here; what counts is the clone that ReadOnce leaves in
        // m_connProperties, which later requests for this key receive.
        GetProperty(CURRENT_CATALOG);
    }
    if (nullptr != engine)
    {
        // The copy has to be made before EMPTY_STRING_IS_NULL is read below, because Get raises an
        // error for a key the map lacks. Later changes to the engine's own map do not reach this
        // context.
        m_engineProperties.CopyFrom(engine->GetPropertyMap());
    }
    m_warningListener = statement->GetWarningListener();
    // The property is an integer here, not "Y" or "N": 0 makes the driver Unicode, and any other
    // value does not.
    m_isDriverUnicode = (0 == GetProperty(ANSI_APPLICATION)->GetInt32Value());
    if (nullptr != engine)
    {
        // Matched without case, so "y" also turns it on, while CATALOGS_SUPPORTED above needs a
        // capital "Y". Without an engine the flag keeps its default of false.
        m_isEmptyStringNull = IsText(GetProperty(EMPTY_STRING_IS_NULL), "Y", false);
        // The engine may return a derived provider; the virtual calls that follow then install
        // that provider's own objects. All five run here, so users of the context need not
        // initialize it themselves.
        m_provider = engine->CreateCustomBehaviorProvider();
        m_provider->InitializeCoercionHandler();
        m_provider->InitializeCellComparatorFactory();
        m_provider->InitializeFunctorFactory();
        m_provider->InitializeCollatorFactory();
        m_provider->InitializeColumnFactory(engine);
    }
}

// Defined here because the header only forward-declares the behaviour provider, and deleting it
// through m_provider needs the complete type.
DSIExtDataEngineContext::~DSIExtDataEngineContext() = default;

DSIExtCustomBehaviorProvider* DSIExtDataEngineContext::GetCustomBehaviorProvider()
{
    return m_provider.Get();
}

// Shared by the connection and statement caches, which differ only in key type and source. A
// cached key never goes back to the source, so a property changed during the prepare keeps its
// first value here.
template <typename Key, typename Source>
Support::AttributeData* DSIExtDataEngineContext::ReadOnce(
    std::map<Key, std::unique_ptr<Support::AttributeData>>& cache, Key key, Source& source)
{
    auto found = cache.find(key);
    if (found != cache.end())
    {
        return found->second.get();
    }
    // The source must return a value for the key, since it is cloned without a null check.
    Support::AttributeData* value = source.GetProperty(key);
    cache[key].reset(value->Clone());
    // The first request gets the source's own object and later ones the clone, so callers should
    // not rely on the two pointers being equal.
    return value;
}

Support::AttributeData* DSIExtDataEngineContext::GetProperty(DSI::DSIConnPropertyKey key)
{
    return ReadOnce(m_connProperties, key, *m_statement->GetParentConnection());
}

Support::AttributeData* DSIExtDataEngineContext::GetProperty(DSI::DSIStmtPropertyKey key)
{
    return ReadOnce(m_stmtProperties, key, *m_statement);
}

Support::AttributeData* DSIExtDataEngineContext::GetProperty(DSIExtDataEnginePropertyKey key)
{
    return m_engineProperties.Get(key);
}

void DSIExtDataEngineContext::AddParameter(AEParameter* parameter)
{
    if (nullptr == parameter)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // Each call adds the parameter to the full list and to exactly one of the two partial lists,
    // so their sizes add up to that of m_parameters.
    m_parameters.push_back(parameter);
    (parameter->UseDefaultValue() ? m_defaultParameters : m_nonDefaultParameters).push_back(parameter);
    // emplace leaves an existing entry alone: for parameters with indexes 3, 5 and 3, the list
    // holds three but the map two, and FindParameter(3) gives the first.
    m_firstParameterByNumber.emplace(parameter->GetIndex(), parameter);
}

AEParameter* DSIExtDataEngineContext::FindParameter(std::uint16_t number) const
{
    const auto found = m_firstParameterByNumber.find(number);
    return m_firstParameterByNumber.end() == found ? nullptr : found->second;
}

const std::vector<AETable*>& DSIExtDataEngineContext::GetReferencedTables(AEStatement* statement)
{
    if (nullptr == statement)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return statement->GetReferencedTables();
}

void DSIExtDataEngineContext::SetDataNeededAll(AEStatement* statement)
{
    // GetReferencedTables also does the null check for the statement. Flags are only ever set
    // here, so columns marked earlier stay marked.
    for (AETable* table : GetReferencedTables(statement))
    {
        for (const Support::SharedPtr<AEColumn>& column : table->GetReferencedColumns())
        {
            column->GetNamedRelationalExpr()->SetDataNeeded(column->GetColumnNum(), true);
        }
    }
}

std::int16_t DSIExtDataEngineContext::GetSqlTypeForTypeName(const Support::orvex_wstring& typeName)
{
    if (!m_isTypeNameMapBuilt)
    {
        InitializeStringToDataTypeMap();
    }
    auto found = m_typeNames.find(typeName);
    // The 0 for an unknown name is an ordinary return and raises nothing, so callers must test for
    // it.
    return (found == m_typeNames.end()) ? 0 : found->second;
}

void DSIExtDataEngineContext::InitializeStringToDataTypeMap()
{
    if (nullptr == m_dataEngine)
    {
        SE_THROW_INVALID_OPR("InitializeStringToDataTypeMap", SOURCE_PATH);
    }
    const std::vector<Support::Variant> allTypes{Support::Variant(std::int16_t(0))};
    std::unique_ptr<DSI::IResult> result(m_dataEngine->MakeNewMetadataResult(
        DSI::DSI_TYPE_INFO_METADATA, allTypes, Support::orvex_wstring(""), Support::orvex_wstring(""), false));
    DSI::IColumns* columns = result->GetSelectColumns();
    std::unique_ptr<Support::SqlData> name = MakeHolder(columns, TYPE_NAME_COLUMN);
    std::unique_ptr<Support::SqlData> code = MakeHolder(columns, DATA_TYPE_COLUMN);
    for (std::uint16_t column = 0; column < columns->GetColumnCount(); ++column)
    {
        // Every column is set explicitly, true for the two that are read and false for the rest.
        result->SetDataNeeded(column, (TYPE_NAME_COLUMN == column) || (DATA_TYPE_COLUMN == column));
    }
    std::map<Support::orvex_wstring, std::int16_t, CaseBlindLess> typeNames;
    while (result->Move(DSI::DIR_NEXT, 0))
    {
        // Both holders are reused for each row, so a NULL left by the previous row is cleared
        // before the next read.
        name->SetNull(false);
        code->SetNull(false);
        result->RetrieveData(TYPE_NAME_COLUMN, name.get(), 0, -1);
        result->RetrieveData(DATA_TYPE_COLUMN, code.get(), 0, -1);
        // A row lacking either its name or its code cannot form an entry and is skipped; reading
        // goes on with the next.
        if (name->IsNull() || code->IsNull())
        {
            continue;
        }
        Support::orvex_wstring typeName(static_cast<const unsigned char*>(name->GetBuffer()),
            static_cast<int>(name->GetLength()), name->GetMetadata()->GetEncoding());
        // emplace keeps the first of names that differ only by case.
        typeNames.emplace(typeName, *static_cast<const std::int16_t*>(code->GetBuffer()));
    }
    // The names are collected in a local map and swapped in only after the last row, so an
    // exception on the way leaves both m_typeNames and the flag as they were.
    m_typeNames.swap(typeNames);
    m_isTypeNameMapBuilt = true;
}

} // namespace SQLEngine
} // namespace Orvex
