/*
 * Checks the statement nodes for data definition and session settings: their node type, log text,
 * visitor operation and cast. The concrete kinds go through one parameterized test that also
 * covers cloning, validation and the lack of children. Single tests then look at what a clone
 * copies and what it shares, using reference counts on the table objects. The placeholder kinds
 * cannot be created directly, so a small template completes them before a second parameterized
 * test checks their dispatch.
 */
#include "AERelationalTestNodes.h"
#include "AEStatementTestSupport.h"

#include "SQLEngine/AETree/Statement/AEAlterTable.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Statement/AECreateIndex.h"
#include "SQLEngine/AETree/Statement/AECreateTable.h"
#include "SQLEngine/AETree/Statement/AECreateView.h"
#include "SQLEngine/AETree/Statement/AEDropIndex.h"
#include "SQLEngine/AETree/Statement/AEDropTable.h"
#include "SQLEngine/AETree/Statement/AEDropView.h"
#include "SQLEngine/AETree/Statement/AEGrant.h"
#include "SQLEngine/AETree/Statement/AERevoke.h"
#include "SQLEngine/AETree/Statement/AESetCatalog.h"
#include "SQLEngine/AETree/Statement/AESetSchema.h"
#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/DSIExt/DSIExtSimpleResultSet.h"
#include "SQLEngine/DSIExt/TableSpecification.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace AETestNodes;
using Orvex::SQLEngine::ColumnSortOrder;
using Orvex::SQLEngine::DSIExtIndexColumn;
using Orvex::SQLEngine::DSIExtResultSet;
using Orvex::SQLEngine::DSIExtSimpleResultSet;
using Orvex::SQLEngine::TableConstraint;
using Orvex::SQLEngine::TableSpecification;

namespace {

// A table result set that only has to exist and be shared.
class StubTable : public DSIExtSimpleResultSet
{
public:
    bool RetrieveData(std::uint16_t, Orvex::Support::SqlData*, std::intptr_t, std::intptr_t) override { return false; }
    bool HasRowCount() override { return false; }
    std::uintptr_t GetRowCount() override { return 0; }
    Orvex::DSI::IColumns* GetSelectColumns() override { return nullptr; }
    void GetCatalogName(orvex_wstring& out) override { out.Clear(); }
    void GetSchemaName(orvex_wstring& out) override { out.Clear(); }
    void GetTableName(orvex_wstring& out) override { out = orvex_wstring("t"); }

protected:
    void DoCloseCursor() override {}
    void MoveToBeforeFirstRow() override {}
    bool MoveToNextRow() override { return false; }
};

// Describes the new table k.s.t with one column, a, and an empty constraint list. The caller
// receives the first reference.
SharedPtr<TableSpecification> MakeNewTable()
{
    Orvex::Support::AutoVector<TableConstraint> constraints;
    auto* columns = new Orvex::DSI::DSIResultSetColumns();
    columns->AddColumn(MakeColumn({"a"}));
    return SharedPtr<TableSpecification>(
        new TableSpecification(orvex_wstring("k"), orvex_wstring("s"), orvex_wstring("t"), constraints, columns));
}

struct DdlCase
{
    const char* m_name;
    AENodeType m_type;
    // Returns a new node that the caller must own. The table is offered to every factory, but only
    // the two index statements use it.
    std::function<AEStatement*(const SharedPtr<DSIExtResultSet>&)> m_make;
};

class AEDdlStatementTest : public ::testing::TestWithParam<DdlCase>
{
};

TEST_P(AEDdlStatementTest, IsALeafStatementOfItsOwnKindAndClonesWithoutBookkeeping)
{
    const DdlCase& c = GetParam();
    SharedPtr<DSIExtResultSet> table(new StubTable());
    AutoPtr<AEStatement> node(c.m_make(table));
    EXPECT_EQ(c.m_type, node->GetNodeType());
    // One name drives the whole case: CreateIndex must log as AECreateIndex, be visited as
    // CreateIndex and answer the CreateIndex cast. A new entry therefore has to use the class name
    // without its AE prefix.
    EXPECT_EQ(std::string("AE") + c.m_name, node->GetLogString().GetAsUTF8());
    EXPECT_EQ(c.m_name, VisitedAs(*node));
    EXPECT_EQ(c.m_name, AnsweringCasts(*node));
    EXPECT_EQ(0u, node->GetChildCount());
    // A leaf has no valid child index, so even 0 is refused. The expected text names the shared
    // terminal template, because the check sits there and not in the individual statement classes.
    EXPECT_EQ("InvalidArgument ../../../Include/SQLEngine/AETree/AETerminalExprT", Thrown([&] { node->GetChild(0); }));
    EXPECT_EQ("nothing thrown", Thrown([&] { node->Validate(); }));
    EXPECT_TRUE(node->IsStatement());

    // Done before cloning, so the empty collection on the copy shows that parameters set on the
    // source are not carried over. Equivalence must hold regardless of them.
    node->SetMaterializedParameter(1, nullptr);
    AutoPtr<AEStatement> copy(static_cast<AEStatement*>(node->Clone()));
    EXPECT_EQ(nullptr, copy->GetParent());
    EXPECT_TRUE(copy->GetMaterializedParameters().empty());
    EXPECT_TRUE(copy->IsEquivalent(node.Get()));
    EXPECT_EQ(c.m_name, AnsweringCasts(*copy));
}

INSTANTIATE_TEST_SUITE_P(Kinds, AEDdlStatementTest,
    ::testing::Values(DdlCase{"CreateIndex", AE_NT_CREATE_INDEX,
                          [](const SharedPtr<DSIExtResultSet>& table) -> AEStatement* {
                              return new AECreateIndex(orvex_wstring("i"), {}, orvex_wstring("btree"), true, table);
                          }},
        DdlCase{"CreateTable", AE_NT_CREATE_TABLE,
            [](const SharedPtr<DSIExtResultSet>&) -> AEStatement* { return new AECreateTable(MakeNewTable()); }},
        DdlCase{"DropIndex", AE_NT_DROP_INDEX,
            [](const SharedPtr<DSIExtResultSet>& table) -> AEStatement* {
                return new AEDropIndex(orvex_wstring("i"), table);
            }},
        DdlCase{"DropTable", AE_NT_DROP_TABLE,
            [](const SharedPtr<DSIExtResultSet>&) -> AEStatement* {
                return new AEDropTable(orvex_wstring("k"), orvex_wstring("s"), orvex_wstring("t"));
            }}),
    [](const ::testing::TestParamInfo<DdlCase>& info) { return std::string(info.param.m_name); });

TEST(AECreateIndexTest, CloneCopiesTheColumnListAndSharesTheTable)
{
    // These pointers own the columns, while the index entries hold plain pointers to them. Being
    // declared first, they are destroyed last, after the index and its copy.
    std::unique_ptr<IColumn> a(MakeColumn({"a"}));
    std::unique_ptr<IColumn> b(MakeColumn({"b"}));
    std::vector<DSIExtIndexColumn> columns{{a.get(), ColumnSortOrder(1)}, {b.get(), ColumnSortOrder(2)}};
    SharedPtr<DSIExtResultSet> table(new StubTable());
    AutoPtr<AECreateIndex> index(new AECreateIndex(orvex_wstring("ix"), columns, orvex_wstring("btree"), true, table));
    // Emptying the caller's vector proves that the statement keeps a list of its own; otherwise
    // the size check below would find 0.
    columns.clear();
    ASSERT_EQ(2u, index->GetColumns().size());

    AutoPtr<AECreateIndex> copy(static_cast<AECreateIndex*>(index->Clone()));
    EXPECT_EQ("ix", copy->GetName().GetAsUTF8());
    EXPECT_EQ("btree", copy->GetType().GetAsUTF8());
    EXPECT_TRUE(copy->IsUnique());
    ASSERT_EQ(2u, copy->GetColumns().size());
    EXPECT_NE(&index->GetColumns(), &copy->GetColumns());
    for (std::size_t i = 0; i < 2; ++i)
    {
        DSIExtIndexColumn original = index->GetColumns()[i];
        DSIExtIndexColumn copied = copy->GetColumns()[i];
        EXPECT_EQ(NameOf(&original), NameOf(&copied));
        EXPECT_EQ(index->GetColumns()[i].GetSortOrder(), copy->GetColumns()[i].GetSortOrder());
    }
    EXPECT_EQ(table.Get(), copy->GetTable().Get());
    // The three references belong to the local variable, the source index and the copy. A clone
    // that duplicated the table would leave the count at 2.
    EXPECT_EQ(3, table->GetRefCount());

    // The copy keeps the table alive after the source and the caller let go.
    StubTable* raw = static_cast<StubTable*>(table.Get());
    // The raw pointer watches the table without counting as an owner. Dropping the source and the
    // local reference takes the count from 3 to 1, and that last reference is the copy's.
    index.Reset();
    table.Reset();
    EXPECT_EQ(1, raw->GetRefCount());
    EXPECT_EQ(raw, copy->GetTable().Get());
}

TEST(AECreateTableTest, AWalkMeetsOnlyTheStatementAndCopiesShareTheNewTable)
{
    SharedPtr<TableSpecification> newTable = MakeNewTable();
    AECreateTable create(newTable);
    // The table specification is held by the statement but is not a child node, so a walk ends
    // after the statement itself.
    AETreeWalker walker(&create);
    EXPECT_EQ(&create, walker.GetNext());
    EXPECT_FALSE(walker.HasMore());
    AutoPtr<AECreateTable> copy(static_cast<AECreateTable*>(create.Clone()));
    EXPECT_EQ(newTable.Get(), copy->GetTableSpecification().Get());
    // Counts the local variable, the statement and its copy, which all share one specification.
    EXPECT_EQ(3, newTable->GetRefCount());
}

TEST(AEDropTableTest, KeepsItsThreeNamesAndLogsWithoutThem)
{
    AEDropTable drop(orvex_wstring("k"), orvex_wstring("s"), orvex_wstring("t"));
    AutoPtr<AEDropTable> copy(static_cast<AEDropTable*>(drop.Clone()));
    EXPECT_EQ("k", copy->GetCatalog().GetAsUTF8());
    EXPECT_EQ("s", copy->GetSchema().GetAsUTF8());
    EXPECT_EQ("t", copy->GetTable().GetAsUTF8());
    // The log text stays the bare class name although all three name parts are set, unlike a
    // column's log text, which includes its qualifiers.
    EXPECT_EQ("AEDropTable", copy->GetLogString().GetAsUTF8());
}

// The placeholders leave cloning and child access to a subclass.
template <typename Base>
class Concrete : public AETerminalExprT<Base>
{
public:
    // Returns a fresh node and copies no state. That is enough here, since the placeholder test
    // does not clone; the override exists to make the class concrete.
    AENode* Clone() const override { return new Concrete(); }
};

struct PlaceholderCase
{
    const char* m_name;
    AENodeType m_type;
    std::function<AEStatement*()> m_make;
};

class AEPlaceholderStatementTest : public ::testing::TestWithParam<PlaceholderCase>
{
};

TEST_P(AEPlaceholderStatementTest, DispatchesToItsOwnOperationAndCast)
{
    const PlaceholderCase& c = GetParam();
    AutoPtr<AEStatement> node(c.m_make());
    EXPECT_EQ(c.m_type, node->GetNodeType());
    EXPECT_EQ(std::string("AE") + c.m_name, node->GetLogString().GetAsUTF8());
    EXPECT_EQ(c.m_name, VisitedAs(*node));
    EXPECT_EQ(c.m_name, AnsweringCasts(*node));
}

// Stores the statement class as a factory, which lets different types share one case struct. The
// caller must pass a name and node type that match T, because nothing ties them together at
// compile time.
template <typename T>
PlaceholderCase Placeholder(const char* name, AENodeType type)
{
    return PlaceholderCase{name, type, [] { return static_cast<AEStatement*>(new Concrete<T>()); }};
}

INSTANTIATE_TEST_SUITE_P(Kinds, AEPlaceholderStatementTest,
    ::testing::Values(Placeholder<AEAlterTable>("AlterTable", AE_NT_ALTER_TABLE),
        Placeholder<AECreateView>("CreateView", AE_NT_CREATE_VIEW),
        Placeholder<AEDropView>("DropView", AE_NT_DROP_VIEW), Placeholder<AEGrant>("Grant", AE_NT_GRANT),
        Placeholder<AERevoke>("Revoke", AE_NT_REVOKE),
        Placeholder<AESetCatalog>("SetCatalog", AE_NT_SET_CATALOG),
        Placeholder<AESetSchema>("SetSchema", AE_NT_SET_SCHEMA)),
    [](const ::testing::TestParamInfo<PlaceholderCase>& info) { return std::string(info.param.m_name); });

} // namespace
