/*
 * Feeds hand-made parse trees to the value builders and checks that each malformed one is refused
 * with the expected error. The fixture's helpers create nodes and keep them alive, and a table of
 * cases pairs a small build function with an error key. One test runs the whole table against a
 * single query scope whose current clause is set first.
 */
#include "ValueBuilderTestSupport.h"

#include "SQLEngine/AEBuilder/Value/AECaseExprBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEColumnBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEWhenClauseListBuilder.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ValueBuilderTest;
using Orvex::SQLEngine::Test::EngineError;

namespace {

// Parse trees the grammar never makes: each builder refuses them as malformed.
class AEValueBuilderShapeTest : public ::testing::Test, public ValueBuilderFixture
{
public:
    // Nested calls finish before the outer body starts, so back() remains the new parent
    // throughout the loop. Growing the vector moves the owning pointers and not the nodes, so
    // pointers returned earlier stay valid.
    PSParseNode* Make(PSNonTerminalType type, std::vector<PSParseNode*> children = {})
    {
        m_nodes.emplace_back(new PSNonTerminalParseNode(type));
        for (PSParseNode* child : children)
        {
            m_nodes.back()->AddChild(child);
        }
        return m_nodes.back().get();
    }

    // Stands for an omitted optional part: a real node in the tree, unlike the null pointer of the
    // first case.
    PSParseNode* Absent()
    {
        m_nodes.emplace_back(new PSNullParseNode());
        return m_nodes.back().get();
    }

    PSParseNode* One()
    {
        m_nodes.emplace_back(new PSLiteralParseNode(orvex_wstring("1"), PS_LITERAL_USINT));
        return m_nodes.back().get();
    }

    std::vector<std::unique_ptr<PSParseNode>> m_nodes;
};

struct ShapeErrorCase
{
    const char* m_name;
    // Receives the fixture as a reference to the base test class, which is why the helpers are
    // public: protected members could not be reached through it.
    std::function<void(AEValueBuilderShapeTest&, AEQueryScope&)> m_build;
    const char* m_expected;
};

TEST_F(AEValueBuilderShapeTest, RefusesMalformedTrees)
{
    using Self = AEValueBuilderShapeTest;
    const std::vector<ShapeErrorCase> cases = {
        {"null node", [](Self&, AEQueryScope& s) { AEValueExprBuilder(&s).Build(nullptr); }, "InvalidArgument"},
        {"unexpected construct",
            [](Self& t, AEQueryScope& s) { AEValueExprBuilder(&s).Build(t.Make(PS_NT_ORDER_BY, {t.One()})); },
            "InvalidParseTree"},
        {"absent operand",
            [](Self& t, AEQueryScope& s) {
                AEValueExprBuilder(&s).Build(t.Make(PS_NT_BINARY_PLUS_SIGN, {t.One(), t.Absent()}));
            },
            "InvalidParseTree"},
        {"aggregate without argument",
            [](Self& t, AEQueryScope& s) { AEValueExprBuilder(&s).Build(t.Make(PS_NT_SUM, {t.Absent()})); },
            "InvalidParseTree"},
        {"WHEN list of another kind",
            [](Self& t, AEQueryScope& s) { AEWhenClauseListBuilder(&s).Build(t.Make(PS_NT_SELECT_LIST)); },
            "InvalidParseTree"},
        {"searched clause in a simple list",
            [](Self& t, AEQueryScope& s) {
                // The clause has its two operands, so its kind is the one thing wrong with it.
                AEWhenClauseListBuilder(&s).Build(t.Make(
                    PS_NT_SIMPLE_WHEN_CLAUSE_LIST, {t.Make(PS_NT_SEARCHED_WHEN_CLAUSE, {t.One(), t.One()})}));
            },
            "InvalidParseTree"},
        {"clause without result",
            [](Self& t, AEQueryScope& s) {
                AEWhenClauseListBuilder(&s).Build(
                    t.Make(PS_NT_SIMPLE_WHEN_CLAUSE_LIST, {t.Make(PS_NT_SIMPLE_WHEN_CLAUSE, {t.One()})}));
            },
            "InvalidParseTree"},
        {"ELSE that is no ELSE clause",
            [](Self& t, AEQueryScope& s) {
                // The WHEN list is well formed here, which leaves the third child, a bare literal
                // in the place of the ELSE clause, as the cause of the error.
                PSParseNode* list = t.Make(
                    PS_NT_SIMPLE_WHEN_CLAUSE_LIST, {t.Make(PS_NT_SIMPLE_WHEN_CLAUSE, {t.One(), t.One()})});
                AECaseExprBuilder(&s).Build(t.Make(PS_NT_SIMPLE_CASE, {t.One(), list, t.One()}));
            },
            "InvalidParseTree"},
        {"column reference without column",
            [](Self& t, AEQueryScope& s) {
                AEColumnBuilder(&s).Build(
                    t.Make(PS_NT_COLUMN_REFERENCE, {t.Absent(), t.Absent(), t.Absent(), t.Absent()}));
            },
            "InvalidParseTree"},
        {"empty select list",
            [](Self& t, AEQueryScope& s) { AESelectListBuilder(&s).Build(t.Make(PS_NT_SELECT_LIST)); },
            "InvalidParseTree"},
    };
    AEQueryScope& scope = Top();
    // Set once, as all cases share this scope and build as if inside a select list.
    scope.SetCurrentClause(AE_QS_SELECT_LIST);
    for (const ShapeErrorCase& c : cases)
    {
        // A mismatch is recorded under the case's name and the loop goes on, so one run reports
        // every failing case.
        EXPECT_EQ(c.m_expected, EngineError([&] { c.m_build(*this, scope); })) << c.m_name;
    }
}

} // namespace
