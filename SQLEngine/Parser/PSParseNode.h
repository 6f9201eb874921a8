#pragma once

#include "SQLEngine/Parser/PSDataType.h"
#include "SQLEngine/Parser/PSFlagValue.h"
#include "SQLEngine/Parser/PSIntervalDataType.h"
#include "SQLEngine/Parser/PSLiteralType.h"
#include "SQLEngine/Parser/PSNonTerminalType.h"
#include "Support/orvex_wstring.h"

namespace Orvex {
namespace SQLEngine {

class IParseTreeVisitor;
class PSNodeIterator;
class PSNonTerminalParseNode;

// A node of a parse tree. Nodes never own each other: every node of a parse
// belongs to the tree's collection, so deleting a node leaves its children.
// The base refuses every operation a kind does not support.
class PSParseNode
{
public:
    virtual ~PSParseNode() = default;

    virtual PSDataType GetDataType() const = 0;
    virtual void AcceptVisitor(IParseTreeVisitor& visitor) = 0;
    virtual PSParseNode* AddChild(PSParseNode* child);
    virtual unsigned GetChildCount() const { return 0; }
    virtual PSParseNode* GetChild(unsigned index);
    virtual PSParseNode* SetChild(unsigned index, PSParseNode* child);
    virtual PSParseNode* TakeChild(unsigned index);
    virtual PSFlagValue GetFlagValue() const;
    virtual PSIntervalDataType GetIntervalDataType() const;
    virtual PSLiteralType GetLiteralType() const;
    virtual Support::orvex_wstring GetLogString() const { return Support::orvex_wstring(); }
    virtual PSNonTerminalType GetNonTerminalType() const;
    virtual const Support::orvex_wstring& ToString() const { return m_string; }
    virtual void SetString(const Support::orvex_wstring& text) { m_string = text; }
    virtual PSNonTerminalParseNode* GetAsNonTerminalParseNode();
    virtual PSParseNode* Clone() const = 0;

    PSNodeIterator GetChildren();

protected:
    PSParseNode() = default;
    PSParseNode(const PSParseNode&) = default;
    PSParseNode& operator=(const PSParseNode&) = delete;

    // "PREFIX: text", the shape of every leaf's log line.
    static Support::orvex_wstring LogLine(const char* prefix, const Support::orvex_wstring& text);

private:
    Support::orvex_wstring m_string;
};

} // namespace SQLEngine
} // namespace Orvex
