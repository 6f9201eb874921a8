#pragma once

#include "SQLEngine/Parser/PSErrorInfo.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSRootParseNode.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace SQLEngine {

class PSFlagParseNode;
class PSIdentifierParseNode;
class PSLexer;
class PSLimitChecker;
class PSLiteralParseNode;
class PSNonTerminalParseNode;
class PSNullParseNode;
class PSParameterParseNode;
class PSScalarFnParseNode;

// The grammar's only service for one statement: it holds the UTF-8 text for
// the scanner, the scanner's token buffers and every node made, records the
// error the grammar reports and turns it into an exception.
class PSParseTreeBuilder
{
public:
    PSParseTreeBuilder(PSLimitChecker* checker, const Support::orvex_wstring& sql);
    ~PSParseTreeBuilder();
    PSParseTreeBuilder(const PSParseTreeBuilder&) = delete;
    PSParseTreeBuilder& operator=(const PSParseTreeBuilder&) = delete;

    // Runs the grammar once; the caller owns the tree.
    PSRootParseNode* BuildParseTree();

    PSLexer* GetLexer() const { return m_lexer.get(); }
    PSLimitChecker* GetLimitChecker() const { return m_limitChecker; }
    void SetRoot(PSParseNode* node) { m_root = node; }

    // A zeroed buffer that lives until the parse ends; null without memory.
    char* AllocateUTF8Buffer(unsigned size);

    // The factories return null when memory ran out.
    PSNonTerminalParseNode* BuildNonTerminalNode(PSNonTerminalType type);
    PSParseNode* BuildNonTerminalNodeAndAdd(PSNonTerminalType type, PSParseNode* child);
    PSParseNode* BuildNonTerminalNodeAndAdd(PSNonTerminalType type, PSParseNode* first, PSParseNode* second);
    PSIdentifierParseNode* BuildIdentifierNode(const char* text);
    PSLiteralParseNode* BuildLiteralNode(const char* text, PSLiteralType type);
    PSScalarFnParseNode* BuildScalarFnNode(const char* text);
    PSFlagParseNode* BuildFlagNode(PSNonTerminalType construct, PSFlagValue flag);
    PSNullParseNode* BuildNullNode();
    PSParameterParseNode* BuildParameterNode();
    PSParameterParseNode* BuildParameterNode(std::uint16_t index);
    PSParameterParseNode* BuildDefaultParameterNode();
    PSParseNode* BuildIntervalDataTypeNode(PSIntervalDataType type, PSParseNode* leading, PSParseNode* fractional);
    PSParseNode* BuildIntervalLiteralNode(
        PSLiteralType type, PSParseNode* sign, PSParseNode* text, PSParseNode* leading, PSParseNode* fractional);
    void Remove(PSParseNode* node);

    void SetErrorMessageAndPosition(const Support::orvex_wstring& message, int column);
    void SetErrorMessageId(const Support::orvex_wstring& key);
    void SetErrorMessageIdAndParams(const Support::orvex_wstring& key, const std::vector<Support::orvex_wstring>& params);
    void OnError(int column);

private:
    // Records a node made by a factory; null stays null.
    template <typename Node, typename... Args>
    Node* Record(Args&&... args);

    const Support::orvex_wstring& Decode(const char* text);
    std::uint32_t Precision(PSParseNode* node, const char* errorKey, std::uint32_t lowest) const;
    [[noreturn]] void ThrowParseError();
    PSRootParseNode* MakeRoot();

    PSParseNode* m_root;
    std::unique_ptr<PSLexer> m_lexer;
    std::unique_ptr<PSRootParseNode::NodeCollection> m_parseNodes;
    std::uint16_t m_nextParamIndex;
    std::string m_utf8Statement;
    Support::orvex_wstring m_tokenText;
    PSLimitChecker* m_limitChecker;
    PSErrorInfo m_errorInfo;
    std::list<std::unique_ptr<char[]>> m_utf8Buffers;
};

} // namespace SQLEngine
} // namespace Orvex
