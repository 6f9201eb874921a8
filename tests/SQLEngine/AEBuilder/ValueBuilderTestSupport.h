#pragma once

// Value builders run over the select list of a parsed statement, in scopes whose tables are test
// relations; the built values are printed as "Node(child, child)" from their log strings.

#include "FakeDataEngine.h"

#include "../AETree/AERelationalTestNodes.h"

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Value/AESelectListBuilder.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSParser.h"
#include "SQLEngine/Parser/PSRootParseNode.h"

#include <memory>
#include <string>
#include <vector>

namespace ValueBuilderTest {

using namespace Orvex::SQLEngine;
using Orvex::Support::AutoPtr;
using Orvex::Support::SharedPtr;
using Orvex::Support::orvex_wstring;
using Orvex::SQLEngine::Test::EngineError;

inline std::string Dump(const AENode* node)
{
    if (nullptr == node)
    {
        return "none";
    }
    // A proxy logs through the relation it reads, which only exists once its aggregation is placed.
    if (AE_NT_PROXY_COLUMN == node->GetNodeType())
    {
        const AEProxyColumn* proxy = static_cast<const AEProxyColumn*>(node->GetAsValueExpr());
        return "AEProxyColumn #" + std::to_string(proxy->m_columnNumber);
    }
    std::string text = node->GetLogString().GetAsUTF8();
    const unsigned int count = node->GetChildCount();
    if (count > 0)
    {
        text += "(";
        for (unsigned int i = 0; i < count; ++i)
        {
            text += (i > 0 ? ", " : "") + Dump(node->GetChild(i));
        }
        text += ")";
    }
    return text;
}

inline PSParseNode* FindNode(PSParseNode* node, PSNonTerminalType type)
{
    if (nullptr == node || PS_DT_NON_TERMINAL != node->GetDataType())
    {
        return nullptr;
    }
    if (node->GetNonTerminalType() == type)
    {
        return node;
    }
    for (unsigned i = 0; i < node->GetChildCount(); ++i)
    {
        if (PSParseNode* found = FindNode(node->GetChild(i), type))
        {
            return found;
        }
    }
    return nullptr;
}

class ValueBuilderFixture
{
public:
    // A scope of the statement's topmost query; its tables come from AddTable.
    AEQueryScope& Top()
    {
        if (!m_top)
        {
            m_objects.m_engine.InstallNewContext();
            m_top.reset(new AEQueryScope(&m_objects.m_engine));
        }
        return *m_top;
    }

    AEQueryScope& Child(AEQueryScope& parent)
    {
        m_children.emplace_back(new AEQueryScope(&parent));
        return *m_children.back();
    }

    // Columns are INTEGER unless given a type.
    void AddTable(AEQueryScope& scope, const std::string& name, std::vector<AETestNodes::ColumnDef> columns,
        const std::string& schema = "")
    {
        m_tables.emplace_back(new AETestNodes::FakeTable("C", schema, name, columns));
        scope.AddTableSymbol(m_tables.back().get());
    }

    // The select list of "SELECT <list> FROM t", built in the scope at its current clause.
    AutoPtr<AEValueList> BuildList(AEQueryScope& scope, const std::string& list)
    {
        m_roots.emplace_back(
            PSParser::Parse(&m_objects.m_connection, orvex_wstring("SELECT " + list + " FROM t"), false));
        PSParseNode* selectList = FindNode(m_roots.back()->GetRootNode(), PS_NT_SELECT_LIST);
        return AESelectListBuilder(&scope).Build(selectList);
    }

    // The first item alone, still attached to its list so that markers can be typed.
    AEValueExpr* BuildValue(AEQueryScope& scope, const std::string& expression)
    {
        m_lists.push_back(BuildList(scope, expression));
        return m_lists.back()->GetChild(0)->GetAsValueExpr();
    }

    std::string DumpList(AEQueryScope& scope, const std::string& list)
    {
        std::string text;
        const std::string error = EngineError([&] { text = Dump(BuildList(scope, list).Get()); });
        return "nothing thrown" == error ? text : error;
    }

    Test::FakeEngineObjects m_objects;
    std::vector<std::unique_ptr<AETestNodes::FakeTable>> m_tables;
    std::vector<std::unique_ptr<PSRootParseNode>> m_roots;
    std::vector<AutoPtr<AEValueList>> m_lists;
    // Children are released before the scope they hang from.
    std::unique_ptr<AEQueryScope> m_top;
    std::vector<std::unique_ptr<AEQueryScope>> m_children;
};

} // namespace ValueBuilderTest
