/*
 * Stands in for a data source that accepts or refuses pushed-down filters, joins and aggregations,
 * as a test scripts it. Conditions are turned into short texts by Describe, and a handler takes an
 * offer when that text is in its accepted set. The factory creates the handlers, passes them its
 * settings and shares its log with them, so one list shows creations, offers and result requests
 * in the order they happened. Results are empty tables whose names nest, so that agg(filter(t))
 * tells which steps led to them. The factory must outlive its handlers, because they keep a
 * reference to its log.
 */
#pragma once

// Scripted pass-down handlers over trees built from SQL: conditions are described by their
// literals, so a test names clauses by the numbers written in them.

#include "../AEBuilder/FakeDataEngine.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/DSIExt/DSIExtOperationHandlerFactory.h"
#include "SQLEngine/DSIExt/DSIExtPassdownInformation.h"
#include "SQLEngine/DSIExt/IAggregationHandler.h"
#include "SQLEngine/DSIExt/IBooleanExprHandler.h"

#include <sql.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Orvex::SQLEngine::Test {

// "1 & 2 & (3 | 4)": ANDs flattened in clause order, ORs bracketed, NOT as "!", any other
// predicate as the literals below it joined by ",".
inline std::string Describe(const AENode* node)
{
    if (nullptr == node)
    {
        return "<none>";
    }
    switch (node->GetNodeType())
    {
        case AE_NT_AND:
            // No brackets are added, so (1 AND 2) AND 3 and 1 AND (2 AND 3) both read "1 & 2 & 3".
            // Tests can then name a conjunction without knowing how the tree nests it.
            return Describe(node->GetChild(0)) + " & " + Describe(node->GetChild(1));
        case AE_NT_OR:
            // Each OR node adds its own brackets, so nesting stays visible here: (1 OR 2) OR 3
            // reads "((1 | 2) | 3)".
            return "(" + Describe(node->GetChild(0)) + " | " + Describe(node->GetChild(1)) + ")";
        case AE_NT_NOT:
            return "!" + Describe(node->GetChild(0));
        case AE_NT_BOOLEAN_TRUE:
            return "TRUE";
        case AE_NT_LITERAL:
            return static_cast<const AELiteral*>(node)->GetLiteralValue().GetAsUTF8();
        default:
        {
            // A column has no literal below it and yields an empty text, so a = 1 reads "1". A
            // comparison of two columns reads as the empty string.
            std::string text;
            for (unsigned int i = 0; i < node->GetChildCount(); ++i)
            {
                const std::string part = Describe(node->GetChild(i));
                // Skipping empty parts keeps stray commas out; otherwise a = 1 would read ",1" and
                // match no scripted name.
                if (!part.empty())
                {
                    text += (text.empty() ? "" : ",") + part;
                }
            }
            return text;
        }
    }
}

// Takes the offers whose description is listed; records every call in order into a shared log.
class ScriptedBooleanHandler : public IBooleanExprHandler
{
public:
    ScriptedBooleanHandler(std::vector<std::string>& log, std::set<std::string> accepted,
        Support::SharedPtr<DSIExtResultSet> result, std::string name = "filter")
        : m_log(log), m_accepted(std::move(accepted)), m_result(std::move(result)), m_name(std::move(name))
    {
    }

    bool Passdown(AEBooleanExpr* expr) override
    {
        const std::string text = Describe(expr);
        // The whole text must match: with "1" and "2" listed, an offer of "1 & 2" is still
        // refused. A match is not used up, so the same condition is taken again if offered again.
        const bool taken = 0 != m_accepted.count(text);
        // A typical entry is "filter offer 1 & 2 refused". Refusals are logged too, so a test can
        // check what was tried and in which order.
        m_log.push_back(m_name + " offer " + text + (taken ? " taken" : " refused"));
        return taken;
    }

    Support::SharedPtr<DSIExtResultSet> GetResult() override
    {
        // The result is handed out whether or not an offer was taken, and it may be null. The log
        // entry lets a test see if and when it was asked for.
        m_log.push_back(m_name + " result");
        return m_result;
    }

private:
    std::vector<std::string>& m_log;
    std::set<std::string> m_accepted;
    Support::SharedPtr<DSIExtResultSet> m_result;
    std::string m_name;
};

// Conditions of a chosen shape over a table t(a, b) it adds: "(x y)" is x AND y, "[x y]" is x OR y, and a digit d
// is the comparison a = d, copied from a tree the builder made.
class ConditionShapes
{
public:
    explicit ConditionShapes(FakeEngineObjects& objects)
    {
        objects.m_engine.AddTable("C", "", "t", {{"a", SQL_INTEGER}, {"b", SQL_INTEGER}});
        // One query supplies a comparison for each digit from 1 to 9. The executor is kept as a
        // member because the leaves point into its statement.
        m_executor = objects.Prepare(
            "SELECT a FROM t WHERE a = 1 OR a = 2 OR a = 3 OR a = 4 OR a = 5 OR a = 6 OR a = 7 OR a = 8 OR a = 9");
        for (AENode* node : NodesOfType(m_executor->GetStatement(), AE_NT_COMPARISON))
        {
            // The description of a = 3 is "3", so the digit itself becomes the key.
            m_leaves[Describe(node)] = node;
        }
    }

    Support::AutoPtr<AEBooleanExpr> Make(const std::string& shape)
    {
        // For "(1 [2 3])" the result is 1 AND (2 OR 3). Parsing stops once the first complete
        // shape is read, so text after it is ignored.
        std::size_t at = 0;
        return Parse(shape, at);
    }

private:
    Support::AutoPtr<AEBooleanExpr> Parse(const std::string& shape, std::size_t& at)
    {
        // The position is shared by the whole recursion, and each call leaves it just behind the
        // shape it consumed. A shape that ends too early throws out_of_range here.
        const char c = shape.at(at++);
        if (('(' == c) || ('[' == c))
        {
            Support::AutoPtr<AEBooleanExpr> left = Parse(shape, at);
            // Steps over the blank between the operands, and the step after the right operand
            // passes the closing bracket. Neither character is examined; the opening bracket alone
            // decides between AND and OR.
            ++at;
            Support::AutoPtr<AEBooleanExpr> right = Parse(shape, at);
            ++at;
            if ('(' == c)
            {
                return Support::AutoPtr<AEBooleanExpr>(new AEAnd(std::move(left), std::move(right)));
            }
            return Support::AutoPtr<AEBooleanExpr>(new AEOr(std::move(left), std::move(right)));
        }
        // A character without a leaf, such as 0, throws out_of_range.
        AENode* leaf = m_leaves.at(std::string(1, c));
        // Cloning leaves the prepared statement intact and lets a digit occur more than once in a
        // shape.
        return Support::AutoPtr<AEBooleanExpr>(static_cast<AEBooleanExpr*>(leaf->Clone()));
    }

    std::unique_ptr<FakeQueryExecutor> m_executor;
    std::map<std::string, AENode*> m_leaves;
};

// A result set with the given columns and no rows.
inline Support::SharedPtr<DSIExtResultSet> Rows(const std::string& name, const std::vector<FakeColumn>& columns)
{
    return Support::SharedPtr<DSIExtResultSet>(new FakeTable("C", "", name, columns));
}

inline std::string NameOf(const Support::SharedPtr<DSIExtResultSet>& rows)
{
    Support::orvex_wstring name;
    rows->GetTableName(name);
    return name.GetAsUTF8();
}

inline std::vector<FakeColumn> ColumnsOf(const Support::SharedPtr<DSIExtResultSet>& rows)
{
    std::vector<FakeColumn> columns;
    DSI::IColumns* source = rows->GetSelectColumns();
    for (std::uint16_t i = 0; i < source->GetColumnCount(); ++i)
    {
        Support::orvex_wstring name;
        source->GetColumn(i)->GetName(name);
        // Only the name and SQL type are carried over, which is all that a FakeColumn is given
        // here.
        columns.push_back({name.GetAsUTF8(), source->GetColumn(i)->GetMetadata()->GetSqlType()});
    }
    return columns;
}

// The joined rows of two tables: the left table's columns, then the right one's.
class JoinedRows : public FakeTable
{
public:
    JoinedRows(const std::string& name, Support::SharedPtr<DSIExtResultSet> left,
        Support::SharedPtr<DSIExtResultSet> right, bool resolves)
        : FakeTable("C", "", name, Concatenated(left, right)), m_left(left), m_right(right), m_resolves(resolves)
    {
    }

    std::int32_t ResolveColumn(Support::SharedPtr<DSIExtResultSet> source, std::uint16_t column) override
    {
        // With resolving switched off, even columns of the two joined tables are reported as not
        // found.
        if (!m_resolves)
        {
            return -1;
        }
        // Sources are matched by object, not by name, so another result set with the same table
        // name gives -1.
        if (source.Get() == m_left.Get())
        {
            return column;
        }
        if (source.Get() == m_right.Get())
        {
            // Right columns follow the left ones: with two columns on the left, column 1 of the
            // right table is column 3 of the joined rows.
            return m_left->GetSelectColumns()->GetColumnCount() + column;
        }
        return -1;
    }

private:
    // Static because it runs in the initialiser of the base class, before m_left and m_right
    // exist.
    static std::vector<FakeColumn> Concatenated(
        const Support::SharedPtr<DSIExtResultSet>& left, const Support::SharedPtr<DSIExtResultSet>& right)
    {
        std::vector<FakeColumn> columns = ColumnsOf(left);
        for (const FakeColumn& column : ColumnsOf(right))
        {
            columns.push_back(column);
        }
        return columns;
    }

    Support::SharedPtr<DSIExtResultSet> m_left;
    Support::SharedPtr<DSIExtResultSet> m_right;
    bool m_resolves;
};

class ScriptedAggregationHandler : public IAggregationHandler
{
public:
    ScriptedAggregationHandler(std::vector<std::string>& log, Support::SharedPtr<DSIExtResultSet> result)
        : m_log(log), m_result(std::move(result))
    {
    }

    Support::SharedPtr<DSIExtResultSet> Passdown(AEAggregate*) override
    {
        // A null result is the refusal itself, so no separate flag is needed. The aggregate
        // offered is not looked at.
        m_log.push_back(std::string("aggregation offer ") + (m_result ? "taken" : "refused"));
        return m_result;
    }

private:
    std::vector<std::string>& m_log;
    Support::SharedPtr<DSIExtResultSet> m_result;
};

// Makes handlers by script and records every creation and call in one log, in order. Accepted
// conditions are named by their descriptions; results are named after what they stand for.
class ScriptedHandlerFactory : public DSIExtOperationHandlerFactory
{
public:
    Support::AutoPtr<IAggregationHandler> CreateAggregationHandler(Support::SharedPtr<DSIExtResultSet> table) override
    {
        // Logged before the check below, so a request that yields no handler still shows up.
        m_log.push_back("create aggregation " + NameOf(table));
        if (!m_makesAggregationHandlers)
        {
            return Support::AutoPtr<IAggregationHandler>();
        }
        Support::SharedPtr<DSIExtResultSet> rows;
        // When aggregations are not taken, rows stays null and the handler exists but refuses.
        // That is a different case from returning no handler at all.
        if (m_takesAggregations)
        {
            rows = Rows("agg(" + NameOf(table) + ")", {{"n", SQL_INTEGER}});
        }
        return Support::AutoPtr<IAggregationHandler>(new ScriptedAggregationHandler(m_log, rows));
    }

    Support::AutoPtr<IBooleanExprHandler> CreateFilterHandler(Support::SharedPtr<DSIExtResultSet> table) override
    {
        m_log.push_back("create filter " + NameOf(table));
        if (!m_makesFilterHandlers)
        {
            return Support::AutoPtr<IBooleanExprHandler>();
        }
        // The filtered rows keep the columns of the table in the same order, so column positions
        // stay valid when the result replaces it.
        Support::SharedPtr<DSIExtResultSet> rows(new FakeTable("C", "", "filter(" + NameOf(table) + ")", ColumnsOf(table)));
        // The accepted set is copied into the handler, so changing m_filterTakes later affects
        // only handlers created afterwards.
        return Support::AutoPtr<IBooleanExprHandler>(new ScriptedBooleanHandler(m_log, m_filterTakes, rows));
    }

    Support::AutoPtr<IBooleanExprHandler> CreateJoinHandler(Support::SharedPtr<DSIExtResultSet> left,
        Support::SharedPtr<DSIExtResultSet> right, AEJoinType joinType) override
    {
        // The join type is logged as its enum number, after the names of the left and right
        // tables.
        m_log.push_back("create join " + NameOf(left) + " " + NameOf(right) + " " + std::to_string(joinType));
        Support::SharedPtr<DSIExtResultSet> rows;
        // Without a result the join handler can still take conditions, but its GetResult then
        // returns null.
        if (m_joinHasResult)
        {
            rows = Support::SharedPtr<DSIExtResultSet>(
                new JoinedRows("join(" + NameOf(left) + "," + NameOf(right) + ")", left, right, m_joinResolves));
        }
        return Support::AutoPtr<IBooleanExprHandler>(new ScriptedBooleanHandler(m_log, m_joinTakes, rows, "join"));
    }

    std::vector<std::string> m_log;
    bool m_makesFilterHandlers = true;
    // Empty by default, as is m_joinTakes, so handlers are created but refuse every condition
    // until a test lists some.
    std::set<std::string> m_filterTakes;
    bool m_makesAggregationHandlers = true;
    bool m_takesAggregations = true;
    std::set<std::string> m_joinTakes;
    bool m_joinHasResult = true;
    bool m_joinResolves = true;
};

// Answers by node kind: a filter or an operation of a listed kind could be taken.
class ScriptedPassdownInformation : public DSIExtPassdownInformation
{
public:
    ScriptedPassdownInformation(std::set<AENodeType> filters, std::set<AENodeType> operations)
        : m_filters(std::move(filters)), m_operations(std::move(operations))
    {
    }

    // Only the top node counts: with just AE_NT_COMPARISON listed, an AND of two comparisons is
    // answered with false. Filters and operations have separate sets, and the argument's static
    // type selects the overload.
    bool CanHandlePassdown(AEBooleanExpr* filter) override { return 0 != m_filters.count(filter->GetNodeType()); }
    bool CanHandlePassdown(AERelationalExpr* operation) override
    {
        return 0 != m_operations.count(operation->GetNodeType());
    }

private:
    std::set<AENodeType> m_filters;
    std::set<AENodeType> m_operations;
};

} // namespace Orvex::SQLEngine::Test
