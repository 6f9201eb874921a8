#include "AEStatementTestSupport.h"
#include "AETableTestNodes.h"

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AETree/AEColumnHolder.h"
#include "SQLEngine/AETree/Relational/AEExcept.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

#include <gtest/gtest.h>

using namespace AETestNodes;
using Orvex::DSI::DSIResultSetColumns;

namespace {

// SELECT a, b, c FROM t.
AutoPtr<AERelationalExpr> MakeProjection()
{
    AutoPtr<AETable> table = MakeTable("k", "s", "t", {{"a"}, {"b"}, {"c"}});
    AutoPtr<AEValueList> list(new AEValueList());
    for (std::uint16_t i = 0; i < 3; ++i)
    {
        list->AddNode(MakeColumnRef(table.Get(), i));
    }
    return AutoPtr<AERelationalExpr>(new AEProject(AutoPtr<AERelationalExpr>(table.Detach()), std::move(list)));
}

AutoPtr<AEQuery> MakeQuery()
{
    return AutoPtr<AEQuery>(new AEQuery(AutoPtr<AEQueryOperation>(MakeProjection().Detach())));
}

AEProject* ProjectionOf(AEQuery& query)
{
    return query.GetOperand()->GetAsRelationalExpr()->GetAsProject();
}

AEColumn* ColumnOf(AEQuery& query, unsigned int i)
{
    return ProjectionOf(query)->GetProjectionList()->GetChild(i)->GetAsValueExpr()->GetAsColumn();
}

TEST(AEQueryTest, IsAOneChildStatementOfItsOwnKind)
{
    AutoPtr<AEQuery> query = MakeQuery();
    EXPECT_EQ(AE_NT_QUERY, query->GetNodeType());
    EXPECT_EQ("AEQuery", query->GetLogString().GetAsUTF8());
    EXPECT_EQ("Query", VisitedAs(*query));
    EXPECT_EQ("Query", AnsweringCasts(*query));
    EXPECT_EQ(1u, query->GetChildCount());
    EXPECT_EQ(query.Get(), query->GetChild(0)->GetParent());
    EXPECT_EQ("InvalidArgument ../../../Include/SQLEngine/AETree/AEUnaryExprT", Thrown([&] { query->GetChild(1); }));
    EXPECT_EQ("InvalidArgument ../../../Include/SQLEngine/AETree/AEUnaryExprT",
        Thrown([] { AEQuery query(AutoPtr<AEQueryOperation>{}); }));
}

TEST(AEQueryTest, ClonesAreIndependentTreesOverTheirOwnRelations)
{
    AutoPtr<AEQuery> query = MakeQuery();
    AERelationalExpr* table = ProjectionOf(*query)->GetOperand();
    const std::size_t referenced = table->GetReferencedColumns().size();
    query->SetMaterializedParameter(1, nullptr);

    AutoPtr<AEQuery> first(static_cast<AEQuery*>(query->Clone()));
    AutoPtr<AEQuery> second(static_cast<AEQuery*>(query->Clone()));
    EXPECT_TRUE(first->GetMaterializedParameters().empty());
    EXPECT_EQ(first.Get(), first->GetOperand()->GetParent());
    for (AEQuery* copy : {first.Get(), second.Get()})
    {
        AERelationalExpr* copiedTable = ProjectionOf(*copy)->GetOperand();
        EXPECT_NE(table, copiedTable);
        for (unsigned int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(copiedTable, ColumnOf(*copy, i)->GetNamedRelationalExpr());
            EXPECT_EQ(table, ColumnOf(*query, i)->GetNamedRelationalExpr());
        }
    }
    EXPECT_EQ(referenced, table->GetReferencedColumns().size());

    // Each tree stands on its own.
    query.Reset();
    first.Reset();
    EXPECT_EQ("nothing thrown", Thrown([&] { second->Validate(); }));
    EXPECT_EQ("b", NameOf(ColumnOf(*second, 1)));
}

TEST(AEQueryTest, ACopyOfExceptIsRefusedAndLeavesTheSourceAsItWas)
{
    AutoPtr<AERelationalExpr> left = MakeProjection();
    AERelationalExpr* table = left->GetAsProject()->GetOperand();
    AEQuery query(AutoPtr<AEQueryOperation>(new AEExcept(std::move(left), MakeProjection(), false)));
    const std::size_t referenced = table->GetReferencedColumns().size();
    EXPECT_EQ("InvalidOperation VisitExcept AETree/Statement/AECloneValidator", Thrown([&] { query.Clone(); }));
    EXPECT_EQ(referenced, table->GetReferencedColumns().size());
}

TEST(AEQueryTest, ResultSetColumnsDescribeTheOperationAndFollowItsColumns)
{
    AutoPtr<AEQuery> query = MakeQuery();
    AutoPtr<DSIResultSetColumns> columns = query->CreateResultSetColumns();
    AutoPtr<DSIResultSetColumns> again = query->CreateResultSetColumns();
    ASSERT_EQ(3, columns->GetColumnCount());
    EXPECT_NE(columns.Get(), again.Get());
    EXPECT_NE(columns->GetColumn(0), again->GetColumn(0));
    EXPECT_EQ("a", NameOf(columns->GetColumn(0)));
    EXPECT_EQ("c", NameOf(columns->GetColumn(2)));

    // Pointed at a copy, the descriptions read the copy's columns.
    AutoPtr<AEQuery> copy(static_cast<AEQuery*>(query->Clone()));
    copy->UpdateResultSetColumns(columns.Get());
    for (std::uint16_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(ColumnOf(*copy, i), static_cast<AEColumnHolder*>(columns->GetColumn(i))->GetColumn());
        EXPECT_EQ(ColumnOf(*query, i), static_cast<AEColumnHolder*>(again->GetColumn(i))->GetColumn());
    }
}

} // namespace
