/*
 * Checks what a statement keeps besides its tree: cached expressions, parameters filed under a
 * number and links to execution objects, and then the list that owns whole statements. The tests
 * build a projection of two values over a fake table and compare LiveNodes() with a count taken
 * earlier, so a node that leaks or goes too soon shows as a changed number. Reset has to drop the
 * bookkeeping while leaving the tree itself standing.
 */
#include "AEStatementTestNodes.h"
#include "AEValueTestNodes.h"

#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

#include <gtest/gtest.h>

using namespace AETestNodes;
using Orvex::SQLEngine::AEProject;
using Orvex::SQLEngine::AEStatement;
using Orvex::SQLEngine::AEStatements;
using Orvex::SQLEngine::AEValueList;
using Orvex::SQLEngine::ETParameter;
using Orvex::SQLEngine::ETValueExpr;
using Orvex::SQLEngine::AEValueExpr;

namespace {

// Ownership moves inward at each step, so the returned statement holds the whole tree and the
// tests reach its parts through raw pointers.
AutoPtr<FakeRootStatement> MakeStatement()
{
    AutoPtr<AEValueList> list(new AEValueList());
    list->AddNode(MakeValue());
    list->AddNode(MakeValue());
    AutoPtr<AERelationalExpr> table(new FakeTable("k", "s", "t", {{"a"}}));
    return AutoPtr<FakeRootStatement>(
        new FakeRootStatement(AutoPtr<AERelationalExpr>(new AEProject(std::move(table), std::move(list)))));
}

// Execution objects are only linked, never read, so any distinct address stands for one.
template <typename T>
T* Marker(int which)
{
    // Static storage keeps each address the same from call to call, and each T gets an array of
    // its own. The index must stay within 0 to 3.
    static int markers[4];
    return reinterpret_cast<T*>(&markers[which]);
}

TEST(AEStatementBookkeepingTest, ResetDropsCachesParametersAndExecutionLinks)
{
    AutoPtr<FakeRootStatement> statement = MakeStatement();
    AEProject* project = static_cast<AEProject*>(statement->GetOperand());
    AERelationalExpr* table = project->GetOperand();
    AEValueExpr* value = project->GetProjectionList()->GetChild(1)->GetAsValueExpr();
    // Counted after the tree is built, so Reset has to come back to this number and not to zero.
    const int before = LiveNodes();

    statement->CacheBooleanExpr(MakeCond("join"));
    statement->CacheValueExpr(MakeValue());
    EXPECT_EQ(before + 2, LiveNodes());
    statement->SetMaterializedParameter(1, Marker<ETParameter>(0));
    statement->SetMaterializedParameter(2, Marker<ETParameter>(1));
    // Number 1 is already taken, so the second marker is refused and the first stays in place.
    EXPECT_EQ("InvalidArgument AETree/Statement/AEStatement",
        Thrown([&] { statement->SetMaterializedParameter(1, Marker<ETParameter>(2)); }));
    EXPECT_EQ(Marker<ETParameter>(0), statement->GetMaterializedParameters().at(1));
    // The links sit at three places, the project, its table and its second value, so Reset has to
    // walk the tree to clear them all.
    project->SetMaterializedExpr(Marker<ETRelationalExpr>(0));
    table->SetMaterializedExpr(Marker<ETRelationalExpr>(1));
    value->SetMaterializedExpr(Marker<ETValueExpr>(2));

    // A copy carries none of it.
    AutoPtr<FakeRootStatement> copy(static_cast<FakeRootStatement*>(statement->Clone()));
    EXPECT_TRUE(copy->GetMaterializedParameters().empty());
    // Number 1 is taken in the original but free here, which shows that the copy has a map of its
    // own.
    EXPECT_EQ("nothing thrown", Thrown([&] { copy->SetMaterializedParameter(1, Marker<ETParameter>(2)); }));
    // The copy's nodes are counted too, so they must go before the count is compared again.
    copy.Reset();

    statement->Reset();
    EXPECT_EQ(before, LiveNodes());
    EXPECT_TRUE(statement->GetMaterializedParameters().empty());
    EXPECT_EQ(nullptr, project->GetMaterializedExpr());
    EXPECT_EQ(nullptr, table->GetMaterializedExpr());
    EXPECT_EQ(nullptr, value->GetMaterializedExpr());
    EXPECT_EQ("nothing thrown", Thrown([&] { statement->SetMaterializedParameter(1, Marker<ETParameter>(3)); }));
    // A second reset of a clean statement changes nothing.
    EXPECT_EQ("nothing thrown", Thrown([&] { statement->Reset(); }));
}

TEST(AEStatementBookkeepingTest, CachedExpressionsGoWithTheStatement)
{
    const int before = LiveNodes();
    {
        AutoPtr<FakeRootStatement> statement = MakeStatement();
        statement->CacheBooleanExpr(MakeCond("seek"));
        SharedPtr<AEValueExpr> shared = MakeValue();
        statement->CacheValueExpr(shared);
        statement->Reset();
        // The cache's share went; the caller's share keeps the value.
        EXPECT_EQ(1, shared->GetRefCount());
        // Cached again without a later Reset. The local handle is destroyed before the statement,
        // so the cache then holds the last share and the statement's destructor has to release it.
        statement->CacheValueExpr(shared);
    }
    EXPECT_EQ(before, LiveNodes());
}

TEST(AEStatementsTest, ListOwnsItsStatementsInOrder)
{
    const int before = LiveNodes();
    {
        AEStatements statements;
        EXPECT_EQ(0u, statements.GetCount());
        EXPECT_EQ("InvalidArgument AETree/Statement/AEStatements", Thrown([&] { statements.GetStatement(0); }));
        AutoPtr<FakeRootStatement> first = MakeStatement();
        // The raw pointer is taken first because the move leaves the AutoPtr empty.
        AEStatement* firstRaw = first.Get();
        statements.AddStatement(std::move(first));
        AutoPtr<FakeRootStatement> second = MakeStatement();
        AEStatement* secondRaw = second.Get();
        statements.AddStatement(std::move(second));
        EXPECT_EQ(2u, statements.GetCount());
        EXPECT_EQ(firstRaw, statements.GetStatement(0));
        EXPECT_EQ(secondRaw, statements.GetStatement(1));
        // Two statements occupy positions 0 and 1, so the count itself is the first position
        // refused.
        EXPECT_EQ("InvalidArgument AETree/Statement/AEStatements", Thrown([&] { statements.GetStatement(2); }));
    }
    EXPECT_EQ(before, LiveNodes());
}

} // namespace
