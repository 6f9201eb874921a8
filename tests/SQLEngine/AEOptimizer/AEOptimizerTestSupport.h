/*
 * Turns SQL text into optimizer input and renders a tree back as one line, so a test can compare
 * plans as plain strings. The constructor registers the tables, Build prepares a statement against
 * them, and Shape walks the tree recursively. Build hands out a pointer obtained from the executor
 * the fixture holds, and the next Build replaces that executor, so finish with one statement
 * before building another.
 */
#pragma once

// Trees for the optimizer tests: tables t1, t2, t3 (columns a, b, k, x) in the fake data engine's
// catalog, statements built from SQL through Prepare.

#include "../AEBuilder/AETreeShape.h"
#include "../AEBuilder/FakeDataEngine.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"

#include <map>
#include <memory>
#include <string>

namespace Orvex::SQLEngine::Test {

class AEOptimizerTestBase
{
protected:
    AEOptimizerTestBase()
    {
        // The tables share the same four column names, so a query over several of them has to
        // qualify its columns.
        for (const char* name : {"t1", "t2", "t3", "t4"})
        {
            m_objects.m_engine.AddTable(
                "C", "", name, {{"a", SQL_INTEGER}, {"b", SQL_INTEGER}, {"k", SQL_INTEGER}, {"x", SQL_INTEGER}});
        }
    }

    AEStatement* Build(const std::string& sql)
    {
        m_executor = m_objects.Prepare(sql);
        return m_executor->GetStatement();
    }

    DSIExtDataEngineContext* Context() { return m_objects.m_engine.GetContext().Get(); }

    // The tree in one line: relations as t1, (l x r), Select[condition](operand),
    // Join inner[condition](l, r), Name(operand); conditions as SQL-like text.
    static std::string Shape(const AENode* node)
    {
        const std::string log = node->GetLogString().GetAsUTF8();
        // Without a ": " separator the offset falls back to 0 and the whole log string serves as
        // the detail.
        const std::string detail = log.substr(log.find(": ") == std::string::npos ? 0 : log.find(": ") + 2);
        switch (node->GetNodeType())
        {
            case AE_NT_QUERY: return Shape(node->GetChild(0));
            // C.t1 prints as t1. With no dot, npos + 1 wraps to 0 and the full text stays.
            case AE_NT_TABLE: return detail.substr(detail.rfind('.') + 1);
            case AE_NT_CROSS_JOIN: return "(" + Shape(node->GetChild(0)) + " x " + Shape(node->GetChild(1)) + ")";
            case AE_NT_SELECT: return "Select[" + Shape(node->GetChild(1)) + "](" + Shape(node->GetChild(0)) + ")";
            case AE_NT_JOIN:
            {
                // In AE_LEFT_OUTER_JOIN the suffix _JOIN is found at 13, so 13 - 3 = 10 characters
                // from position 3 give LEFT_OUTER.
                const std::string type = detail.substr(3, detail.find("_JOIN") - 3);
                return "Join " + type + "[" + (node->GetChild(2) ? Shape(node->GetChild(2)) : "-") + "](" +
                    Shape(node->GetChild(0)) + ", " + Shape(node->GetChild(1)) + ")";
            }
            case AE_NT_AND: return "(" + Shape(node->GetChild(0)) + " AND " + Shape(node->GetChild(1)) + ")";
            case AE_NT_OR: return "(" + Shape(node->GetChild(0)) + " OR " + Shape(node->GetChild(1)) + ")";
            case AE_NT_NOT: return "NOT " + Shape(node->GetChild(0));
            case AE_NT_BOOLEAN_TRUE: return "TRUE";
            case AE_NT_COMPARISON:
            {
                static const std::map<std::string, std::string> ops{
                    {"EQ", "="}, {"NE", "<>"}, {"GT", ">"}, {"GE", ">="}, {"LT", "<"}, {"LE", "<="}};
                const auto op = ops.find(detail);
                return Shape(node->GetChild(0)) + " " + (op == ops.end() ? detail : op->second) + " " +
                    Shape(node->GetChild(1));
            }
            case AE_NT_VALUE_LIST:
                // A list of one is transparent; longer lists leave the switch and are printed by
                // the general code below.
                if (1 == node->GetChildCount())
                {
                    return Shape(node->GetChild(0));
                }
                break;
            case AE_NT_COLUMN: return detail.substr(detail.find('.') + 1);
            case AE_NT_LITERAL: return detail.substr(0, detail.find(';'));
            default: break;
        }
        const bool relational = node->IsRelationalExpr();
        std::string text = relational ? log.substr(2) : log;
        std::string inner;
        for (unsigned i = 0; i < node->GetChildCount(); ++i)
        {
            const AENode* child = node->GetChild(i);
            // A relational node prints its relational children alone, which keeps the value list
            // of a projection out of the text. Null children are skipped.
            if (child && (!relational || child->IsRelationalExpr()))
            {
                inner += (inner.empty() ? "" : ", ") + Shape(child);
            }
        }
        return inner.empty() ? text : text + "(" + inner + ")";
    }

    // Declared before the executor, so it is destroyed after it.
    FakeEngineObjects m_objects;
    std::unique_ptr<FakeQueryExecutor> m_executor;
};

} // namespace Orvex::SQLEngine::Test
