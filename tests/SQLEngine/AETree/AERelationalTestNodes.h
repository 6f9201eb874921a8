/*
 * Supplies the fake relations and small builders that the tree tests are assembled from. Columns
 * start as a ColumnDef, which MakeColumn turns into a typed result column; FakeTable and
 * FakeETRelation own the columns built this way, while FakeFilter borrows those of its operand.
 * InfoFor and MakeColumnRef then tie a column reference to a named relation. The fakes also record
 * what they are told, so tests can see which calls reached them.
 */
#pragma once

#include "AETestNodes.h"

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultSetColumn.h"
#include "SQLEngine/AETree/AEColumnInfo.h"
#include "SQLEngine/AETree/AEQColumnName.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "../ETree/ETScriptedRelation.h"
#include "Support/AutoVector.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TypedDataTestSupport.h"

#include <sql.h>
#include <sqlext.h>

#include <map>
#include <string>
#include <vector>

// Stand-ins for the relations, execution relations and query scopes of later layers.
namespace AETestNodes {

using Orvex::DSI::DSIColumnMetadata;
using Orvex::DSI::DSIResultSetColumn;
using Orvex::DSI::IColumn;
using Orvex::Support::AutoVector;
using Orvex::Support::SqlTypeMetadata;

// The singletons must exist before the factory is reached through s_instance. The caller takes
// over the returned pointer.
inline SqlTypeMetadata* MakeType(short sqlType, bool isUnsigned = false)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    return Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance
        ->CreateNewSqlTypeMetadata(sqlType, isUnsigned, Orvex::Support::TDW_BUFFER_OWNED);
}

// With just a name in braces, a column is a nullable INTEGER without a set length.
struct ColumnDef
{
    std::string m_name;
    short m_sqlType = SQL_INTEGER;
    Orvex::DSI::DSINullable m_nullable = Orvex::DSI::DSI_NULLABLE;
    std::uint32_t m_length = 0;
};

inline IColumn* MakeColumn(const ColumnDef& def)
{
    auto* description = new DSIColumnMetadata();
    description->m_name = orvex_wstring(def.m_name);
    description->m_label = orvex_wstring(def.m_name);
    description->m_unnamed = def.m_name.empty();
    description->m_nullable = def.m_nullable;
    description->m_columnLength = def.m_length;
    SqlTypeMetadata* type = MakeType(def.m_sqlType);
    // At zero the type keeps whatever length its factory gave it, while the description reports 0.
    if (def.m_length)
    {
        type->SetLengthOrIntervalPrecision(def.m_length);
    }
    // Type and description are handed to the column as raw pointers; nothing here frees them.
    return new DSIResultSetColumn(type, description);
}

// A base table: its own names and columns; it answers with its correlation name when it has one.
class FakeTable : public AETerminalExprT<AENamedRelationalExpr>, private Counted
{
public:
    FakeTable(std::string catalog, std::string schema, std::string table, const std::vector<ColumnDef>& columns)
        : m_catalog(std::move(catalog)), m_schema(std::move(schema)), m_table(std::move(table)), m_defs(columns)
    {
        // Columns are built from m_defs, which is kept so that a copy can build its own set later.
        for (const ColumnDef& def : m_defs)
        {
            m_columns.push_back(MakeColumn(def));
        }
    }

    void AcceptVisitor(AENodeVisitor& visitor) override { visitor.DefaultVisit(this); }
    AENode* Clone() const override { return new FakeTable(*this); }
    AENodeType GetNodeType() const override { return AE_NT_TABLE; }
    orvex_wstring GetLogString() const override { return orvex_wstring("FakeTable"); }
    std::uint16_t GetColumnCount() override { return static_cast<std::uint16_t>(m_columns.size()); }
    // Only records the request and the last value given for a column wins; nothing is passed on.
    void SetDataNeeded(std::uint16_t column, bool needed) override { m_needed[column] = needed; }
    void GetCatalogName(orvex_wstring& out) override { out = orvex_wstring(m_catalog); }
    void GetSchemaName(orvex_wstring& out) override { out = orvex_wstring(m_schema); }
    void GetTableName(orvex_wstring& out) override
    {
        // The correlation name hides the table name alone; catalog and schema are still answered
        // as given.
        out = GetCorName().IsNull() ? orvex_wstring(m_table) : GetCorName();
    }
    // The index is not checked here, and the table keeps ownership of the column it returns.
    IColumn* GetBaseColumn(std::uint16_t column) override { return m_columns[column]; }

    // Changes the live column but not m_defs, so a clone made afterwards is built from the earlier
    // definition.
    void ReplaceColumn(std::uint16_t column, const ColumnDef& def) { m_columns.Replace(column, MakeColumn(def)); }

    // Holds an entry just for columns SetDataNeeded was called with. A copy starts with an empty
    // map.
    std::map<std::uint16_t, bool> m_needed;

private:
    // A copy has columns of its own, as a cloned table would.
    FakeTable(const FakeTable& other)
        : AETerminalExprT(other), Counted(other), m_catalog(other.m_catalog), m_schema(other.m_schema),
          m_table(other.m_table), m_defs(other.m_defs)
    {
        // AutoVector owns its pointers, so the columns are built anew instead of being shared with
        // the source.
        for (const ColumnDef& def : m_defs)
        {
            m_columns.push_back(MakeColumn(def));
        }
    }

    std::string m_catalog;
    std::string m_schema;
    std::string m_table;
    std::vector<ColumnDef> m_defs;
    AutoVector<IColumn> m_columns;
};

// A relation over one owned relation, passing its columns through (a projection or selection).
class FakeFilter
    : public AEUnaryExprT<AERelationalExpr, AERelationalExpr, AutoPtr<AERelationalExpr>>, private Counted
{
public:
    explicit FakeFilter(AutoPtr<AERelationalExpr> operand) : AEUnaryExprT(std::move(operand)) {}

    void AcceptVisitor(AENodeVisitor& visitor) override { visitor.DefaultVisit(this); }
    AENode* Clone() const override { return new FakeFilter(*this); }
    AENodeType GetNodeType() const override { return AE_NT_SELECT; }
    orvex_wstring GetLogString() const override { return orvex_wstring("FakeFilter"); }
    std::uint16_t GetColumnCount() override { return GetOperand()->GetColumnCount(); }
    // Indexes pass through unchanged, and the column returned belongs to the operand.
    IColumn* GetColumn(std::uint16_t column) override { return GetOperand()->GetColumn(column); }
    void SetDataNeeded(std::uint16_t column, bool needed) override { GetOperand()->SetDataNeeded(column, needed); }

private:
    // Private, so outside code copies a filter through Clone.
    FakeFilter(const FakeFilter&) = default;
};

// An execution relation of a given kind with columns of its own.
class FakeETRelation : public ETTestSupport::ETScriptedRelation
{
public:
    // The node type comes in as a plain int and is cast, so tests can pass a bare number. The
    // column count given to the base comes from the same vector that fills m_columns, which keeps
    // the two in step.
    FakeETRelation(int nodeType, const std::vector<ColumnDef>& columns)
        : ETScriptedRelation("FakeETRelation", static_cast<ETNodeType>(nodeType),
              static_cast<std::uint16_t>(columns.size()))
    {
        for (const ColumnDef& def : columns)
        {
            m_columns.push_back(MakeColumn(def));
        }
    }

    IColumn* GetColumn(std::uint16_t column) override { return m_columns[column]; }

private:
    AutoVector<IColumn> m_columns;
};

// Query scopes belong to tree building; a reference only keeps the pointer.
inline AEQueryScope* SomeScope(int which = 0)
{
    // Gives two distinct addresses, for which equal to 0 or 1. No AEQueryScope lives there, so the
    // pointers may be compared but not dereferenced.
    static int scopes[2];
    return reinterpret_cast<AEQueryScope*>(&scopes[which]);
}

inline AEColumnInfo InfoFor(AENamedRelationalExpr* relation, std::uint16_t column, int scope = 0, bool outer = false)
{
    AEColumnInfo info;
    info.m_queryScope = SomeScope(scope);
    info.m_relation = relation;
    info.m_columnNum = column;
    info.m_isOuterRef = outer;
    return info;
}

// Building the AEColumn also registers it with the relation, so on return two shares exist: the
// relation's and the caller's.
inline SharedPtr<AEValueExpr> MakeColumnRef(AENamedRelationalExpr* relation, std::uint16_t column)
{
    return SharedPtr<AEValueExpr>(new AEColumn(InfoFor(relation, column)));
}

inline std::string NameOf(IColumn* column)
{
    orvex_wstring name;
    column->GetName(name);
    return name.GetAsUTF8();
}

inline std::string LabelOf(IColumn* column)
{
    orvex_wstring label;
    column->GetLabel(label);
    return label.GetAsUTF8();
}

} // namespace AETestNodes
