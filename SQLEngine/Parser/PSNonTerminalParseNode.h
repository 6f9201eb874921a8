/*
 * Declares the parse tree node that has children, overriding the child operations that PSParseNode
 * refuses. The type given at construction fixes the node's log name and SQL text, which are copied
 * from two static maps, so they do not change afterwards.
 */
#pragma once

#include "SQLEngine/Parser/PSParseNode.h"

#include <map>
#include <vector>

namespace Orvex {
namespace SQLEngine {

// A grammar construct with its ordered children (not owned).
class PSNonTerminalParseNode : public PSParseNode
{
public:
    using TypeTextMap = std::map<PSNonTerminalType, Support::orvex_wstring>;

    explicit PSNonTerminalParseNode(PSNonTerminalType type);
    // Clones the children too, unlike the destructor, which leaves them alone.
    PSNonTerminalParseNode(const PSNonTerminalParseNode& other);
    ~PSNonTerminalParseNode() override = default;

    PSDataType GetDataType() const override { return PS_DT_NON_TERMINAL; }
    void AcceptVisitor(IParseTreeVisitor& visitor) override;
    PSParseNode* AddChild(PSParseNode* child) override;
    unsigned GetChildCount() const override { return static_cast<unsigned>(m_children.size()); }
    PSParseNode* GetChild(unsigned index) override;
    PSParseNode* SetChild(unsigned index, PSParseNode* child) override;
    PSNonTerminalType GetNonTerminalType() const override { return m_type; }
    Support::orvex_wstring GetLogString() const override { return m_logName; }
    // Returns the text fixed by the type; a string stored with SetString goes to the base class
    // and does not show here.
    const Support::orvex_wstring& ToString() const override { return m_sqlText; }
    PSNonTerminalParseNode* GetAsNonTerminalParseNode() override { return this; }
    PSParseNode* Clone() const override;

    static TypeTextMap InitTypesToStringsMap();
    static TypeTextMap InitTypesToSQLMap();

    static const TypeTextMap s_typesToStringMap;
    static const TypeTextMap s_typesToSQLMap;

private:
    // May hold null after SetChild, so code that walks the children has to allow for it.
    std::vector<PSParseNode*> m_children;
    PSNonTerminalType m_type;
    Support::orvex_wstring m_logName;
    Support::orvex_wstring m_sqlText;
};

} // namespace SQLEngine
} // namespace Orvex
