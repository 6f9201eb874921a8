/*
 * Checks the executable statements ETQuery and ETProcedureCall and the result set that reads rows
 * from a query. A scripted relation stands in for the data source: it supplies fixed rows and
 * counts the calls it receives. The result set opens the relation in SetCursorType, passes forward
 * moves on to it, copies values out through RetrieveData and closes it in CloseCursor. Moving
 * outside that open span is an error. The tests also fix who owns what: the executable statement
 * is shared, while the AEQuery is owned only when the constructor is told so.
 */
#include "SQLEngine/ETree/ETResultSet.h"

#include "../AETree/AERelationalTestNodes.h"
#include "ETFactoryTestSupport.h"
#include "ETScriptedRelation.h"

#include "DSI/DSIResultSetColumns.h"
#include "DSI/IColumns.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/ETree/Statement/ETProcedureCall.h"
#include "SQLEngine/ETree/Statement/ETQuery.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "SQLEngine/ThrownError.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using SQLEngineTestSupport::ThrownKeyAndFirstParameter;
using namespace AETestNodes;
using ETTestSupport::ETScriptedRelation;
using Orvex::SQLEngine::ETProcedureCall;
using Orvex::SQLEngine::ETQuery;
using Orvex::SQLEngine::ETRelationalExpr;
using Orvex::SQLEngine::ETResultSet;
using Orvex::SQLEngine::ETStatement;

namespace {

// Returns the owning pointer and also leaves a plain one in scripted, so a test can inspect the
// relation after a statement has taken it. That plain pointer is good only while the owner lives.
AutoPtr<ETRelationalExpr> Relation(ETScriptedRelation*& scripted, Orvex::SQLEngine::ETNodeType type = Orvex::SQLEngine::ET_NT_TABLE)
{
    scripted = new ETScriptedRelation("ETScriptedRelation", type);
    return AutoPtr<ETRelationalExpr>(scripted);
}

TEST(ETStatementTest, QueryAndProcedureCallHoldOneRelationOfTheirKind)
{
    ETScriptedRelation* relation = nullptr;
    ETQuery query(Relation(relation));
    EXPECT_EQ(1u, query.GetChildCount());
    // The statement must return the same relation object it was given, not a copy.
    EXPECT_EQ(relation, query.GetChild(0));
    EXPECT_EQ(Orvex::SQLEngine::ET_NT_QUERY, query.GetNodeType());
    EXPECT_EQ("ETQuery", query.GetLogString().GetAsUTF8());
    EXPECT_EQ(&query, query.GetAsQuery());
    // The helper returns the key followed by the first parameter. Taking 15 characters keeps just
    // "InvalidArgument" and leaves the parameter out of the comparison. Index 1 is the first
    // invalid one, as there is a single child.
    EXPECT_EQ("InvalidArgument", ThrownKeyAndFirstParameter([&] { query.GetChild(1); }).substr(0, 15));
    // The parameter here is the name of the refused method, so the full text proves which
    // conversion threw.
    EXPECT_EQ("InvalidOperation GetAsRowCountStatement", ThrownKeyAndFirstParameter([&] { query.GetAsRowCountStatement(); }));
    EXPECT_EQ("InvalidOperation GetAsProcedureCall", ThrownKeyAndFirstParameter([&] { query.GetAsProcedureCall(); }));

    ETScriptedRelation* procedure = nullptr;
    // The relation has to report the procedure node type, or the constructor refuses it.
    ETProcedureCall call(Relation(procedure, Orvex::SQLEngine::ET_NT_PROCEDURE));
    EXPECT_EQ(procedure, call.GetChild(0));
    EXPECT_EQ(Orvex::SQLEngine::ET_NT_PROCEDURE_CALL, call.GetNodeType());
    EXPECT_EQ("ETProcedureCall", call.GetLogString().GetAsUTF8());
    EXPECT_EQ(&call, call.GetAsProcedureCall());
    EXPECT_EQ("InvalidArgument", ThrownKeyAndFirstParameter([&] { call.GetChild(1); }).substr(0, 15));
    EXPECT_EQ("InvalidOperation GetAsQuery", ThrownKeyAndFirstParameter([&] { call.GetAsQuery(); }));

    // Null relations, and a call over anything but a procedure, are refused.
    EXPECT_EQ("InvalidArgument", ThrownKeyAndFirstParameter([] { ETQuery(AutoPtr<ETRelationalExpr>()); }).substr(0, 15));
    EXPECT_EQ("InvalidArgument", ThrownKeyAndFirstParameter([] { ETProcedureCall(AutoPtr<ETRelationalExpr>()); }).substr(0, 15));
    for (Orvex::SQLEngine::ETNodeType type : {Orvex::SQLEngine::ET_NT_TABLE, Orvex::SQLEngine::ET_NT_PROJECT})
    {
        ETScriptedRelation* other = nullptr;
        // The relation is owned by the argument, so it is gone once the constructor has thrown;
        // other must not be used after this.
        EXPECT_EQ("InvalidArgument", ThrownKeyAndFirstParameter([&] { ETProcedureCall refused(Relation(other, type)); }).substr(0, 15));
    }
}

// Gives each test a three-row relation inside a shared ETQuery, plus the AEQuery that describes
// its single column.
class ETResultSetTest : public ::testing::Test
{
protected:
    ETResultSetTest()
    {
        // The value factories are reached through singleton instances, so they have to exist
        // before a test creates type metadata or data holders.
        ETTestSupport::EnsureValueFactories();
        // Kept as a plain pointer that the fixture never deletes. Each test must pass it once to a
        // result set with true as the second argument, which takes ownership; doing so twice would
        // delete it twice.
        m_query = new AEQuery(AutoPtr<AEQueryOperation>(new FakeTable("k", "s", "t", {{"a"}})));
        // Relation fills m_root while the statement takes the relation, so the rows can be added
        // below. m_root stays valid as long as m_statement holds the query.
        m_statement = SharedPtr<ETQuery>(new ETQuery(Relation(m_root)));
        m_root->AddRow({"one"});
        // A null pointer makes a NULL value, which lets the read test tell NULL from text.
        m_root->AddRow({nullptr});
        m_root->AddRow({"three"});
    }

    AEQuery* m_query = nullptr;
    ETScriptedRelation* m_root = nullptr;
    SharedPtr<ETQuery> m_statement;
};

TEST_F(ETResultSetTest, OpensMovesForwardReadsAndReopens)
{
    ETResultSet result(m_query, true, m_statement);
    ASSERT_NE(nullptr, result.GetSelectColumns());
    EXPECT_EQ(1, result.GetSelectColumns()->GetColumnCount());
    EXPECT_EQ(Orvex::DSI::RESULT_RESULT_SET, result.GetResultType());
    EXPECT_EQ(&result, result.GetAsResultSet());
    // No cursor type has been set, so the relation is not open and even a forward move is refused.
    EXPECT_EQ("InvalidOperation Move", ThrownKeyAndFirstParameter([&] { result.Move(Orvex::DSI::DIR_NEXT, 0); }));

    std::unique_ptr<Orvex::Support::SqlTypeMetadata> type(
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            SQL_VARCHAR, false, Orvex::Support::TDW_BUFFER_OWNED));
    // The length is set before the holder is created from this type, and 16 is ample for the
    // longest value, "three".
    type->SetLengthOrIntervalPrecision(16);
    std::unique_ptr<Orvex::Support::SqlData> holder(
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlDataFactory>::s_instance->CreateNewSqlData(type.get()));

    // The second pass repeats everything on the same object, showing that a closed result set can
    // be opened again and starts from the first row.
    for (int pass = 0; pass < 2; ++pass)
    {
        result.SetCursorType(Orvex::DSI::CURSOR_FORWARD_ONLY);
        EXPECT_TRUE(m_root->IsOpen());
        std::string read;
        while (result.Move(Orvex::DSI::DIR_NEXT, 0))
        {
            // The first two bytes, then whether more remain.
            const bool more = result.RetrieveData(0, holder.get(), 0, 2);
            // The null flag is checked before the buffer is read, and the text is built from the
            // reported length, so no terminating zero is needed.
            read += holder->IsNull() ? std::string("NULL")
                                     : std::string(static_cast<const char*>(holder->GetBuffer()), holder->GetLength());
            read += more ? "+;" : ";";
        }
        // "one" gives "on" with more to come, so "on+;". NULL has nothing left and gives "NULL;".
        // "three" gives "th+;".
        EXPECT_EQ("on+;NULL;th+;", read) << pass;
        // Read after the walk has reached the end, when all three rows have been passed.
        EXPECT_EQ(3u, result.GetRowCount());
        EXPECT_TRUE(result.HasRowCount());
        result.CloseCursor();
        EXPECT_FALSE(m_root->IsOpen());
        EXPECT_EQ("InvalidOperation Move", ThrownKeyAndFirstParameter([&] { result.Move(Orvex::DSI::DIR_NEXT, 0); }));
    }
    // One Open for each SetCursorType, so moving and reading never reopened the relation.
    EXPECT_EQ(2, m_root->Calls("Open"));
}

TEST_F(ETResultSetTest, OnlyNextMovesAreOffered)
{
    ETResultSet result(m_query, true, m_statement);
    result.SetCursorType(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_EQ("ResultSetTraverseDirNotSupported 0", ThrownKeyAndFirstParameter([&] { result.Move(Orvex::DSI::DIR_FIRST, 0); }));
    // The direction is checked before the relation is involved, so the count of its moves stays 0.
    EXPECT_EQ(0, m_root->Calls("Move"));
    // The refused move left the position where it was.
    EXPECT_TRUE(result.Move(Orvex::DSI::DIR_NEXT, 0));
    EXPECT_EQ(1, m_root->Calls("Move"));
}

TEST_F(ETResultSetTest, SharesTheStatementAndOwnsOnlyItsOwnQuery)
{
    {
        ETResultSet result(m_query, true, m_statement);
        // One reference is held by the fixture and one by the result set; the second goes away
        // with the inner scope.
        EXPECT_EQ(2, m_statement->GetRefCount());
    }
    EXPECT_EQ(1, m_statement->GetRefCount());
    // A query the result set does not own stays.
    AutoPtr<AEQuery> kept(new AEQuery(AutoPtr<AEQueryOperation>(new FakeTable("k", "s", "t", {{"b"}}))));
    {
        ETResultSet result(kept.Get(), false, m_statement);
    }
    // Using the query after the result set is destroyed shows that false as the second argument
    // left it alive.
    EXPECT_EQ(1, kept->CreateResultSetColumns()->GetColumnCount());
}

} // namespace
