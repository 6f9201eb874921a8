/*
 * Runs the generated grammar over one statement and collects the nodes it makes. The constructor
 * converts the text to UTF-8 and checks its length; BuildParseTree feeds the scanner and calls
 * yyparse, whose actions call back into the Build methods, SetRoot and the error setters. Each
 * node is recorded in m_parseNodes as it is made, so a parse that fails at any point leaves
 * nothing behind. On success the collection moves into the root node, which makes a builder good
 * for one successful parse only.
 */
#include "SQLEngine/Parser/PSParseTreeBuilder.h"

#include "PSGrammar.h"
#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSIntervalDataTypeParseNode.h"
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"
#include "SQLEngine/Parser/PSLexer.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/Parser/PSParserException.h"
#include "SQLEngine/Parser/PSParserLogicException.h"
#include "SQLEngine/Parser/PSScalarFnParseNode.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/NumberConversionException.h"
#include "Support/NumberConverter.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr std::uint16_t DEFAULT_PARAMETER_INDEX = 65535;
// Used when the statement gives no precision; it equals the highest allowed value.
constexpr std::uint32_t DEFAULT_PRECISION = 9;
constexpr std::uint32_t HIGHEST_PRECISION = 9;
constexpr const char MARKER[] = "<<< ??? >>>";

Support::orvex_wstring FromUtf8(const std::string& bytes)
{
    return Support::orvex_wstring(
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), Support::ENC_UTF_8);
}

} // namespace

PSParseTreeBuilder::PSParseTreeBuilder(PSLimitChecker* checker, const Support::orvex_wstring& sql)
    : m_root(nullptr), m_nextParamIndex(1), m_utf8Statement(sql.GetAsUTF8()), m_limitChecker(checker)
{
    if (nullptr == checker)
    {
        SE_THROW_INVALID_ARG("PSParseTreeBuilder");
    }
    // Counted in UTF-16 code units, before anything is made.
    checker->CheckMaxStatementLen(static_cast<std::uint32_t>(sql.GetLength()));
    m_lexer = std::make_unique<PSLexer>();
    m_parseNodes = std::make_unique<PSRootParseNode::NodeCollection>();
}

PSParseTreeBuilder::~PSParseTreeBuilder()
{
    // After a successful parse MakeRoot has moved the collection away and there is nothing to
    // delete here. Otherwise the nodes are deleted one by one, which frees each once because nodes
    // do not delete their children.
    m_lexer.reset();
    if (m_parseNodes)
    {
        for (PSParseNode* node : *m_parseNodes)
        {
            delete node;
        }
    }
}

// Returns null if the grammar succeeds without having set a root. An exception thrown from a
// grammar action, such as a precision error, passes straight through, and the destructor then
// frees the nodes and buffers.
PSRootParseNode* PSParseTreeBuilder::BuildParseTree()
{
    try
    {
        m_lexer->SetStringToParse(m_utf8Statement);
    }
    catch (...)
    {
        throw PSParserLogicException("LexerScannerInitFail");
    }
    m_nextParamIndex = 1;
    const int result = yyparse(this);
    // The token buffers end here, so nodes must hold their own decoded text and no pointer into a
    // buffer.
    m_utf8Buffers.clear();
    // Tested before the result code, because a recorded error says what went wrong while a
    // non-zero result alone does not.
    if (m_errorInfo.m_hasError)
    {
        ThrowParseError();
    }
    if (0 != result)
    {
        throw PSParserLogicException("UknownParsingFailure");
    }
    return MakeRoot();
}

void PSParseTreeBuilder::ThrowParseError()
{
    Support::orvex_wstring key = Support::ErrorException::AsciiKey("ParsingFailure");
    std::vector<Support::orvex_wstring> params;
    // A message id wins over a plain message even when the message was reported later, since the
    // setters do not clear each other's fields.
    if (!m_errorInfo.m_messageId.IsEmpty())
    {
        key = m_errorInfo.m_messageId;
        params = m_errorInfo.m_messageParams;
    }
    else
    {
        // The marker stands right after the token at which the parser gave up.
        const std::size_t offset = std::min<std::size_t>(
            m_errorInfo.m_errorColumn > 0 ? static_cast<std::size_t>(m_errorInfo.m_errorColumn - 1) : 0,
            m_utf8Statement.size());
        std::string marked = m_utf8Statement;
        marked.insert(offset, MARKER);
        params = {m_errorInfo.m_message, FromUtf8(marked)};
    }
    if (params.empty())
    {
        throw PSParserException(m_errorInfo, key);
    }
    throw PSParserException(m_errorInfo, key, params);
}

// Passes all recorded nodes to the root, including those that never became part of the tree. The
// unique_ptr frees the root node if a step throws.
PSRootParseNode* PSParseTreeBuilder::MakeRoot()
{
    if (nullptr == m_root)
    {
        return nullptr;
    }
    auto root = std::make_unique<PSRootParseNode>();
    root->SetRootNode(m_root);
    root->SetParseNodeCollection(std::move(m_parseNodes));
    m_root = nullptr;
    return root.release();
}

char* PSParseTreeBuilder::AllocateUTF8Buffer(unsigned size)
{
    try
    {
        // A size of 0 still gets one zero byte, so the result can be read as an empty string. The
        // list owns separate heap blocks, so earlier buffers stay where they are as new ones are
        // added.
        m_utf8Buffers.push_back(std::make_unique<char[]>(size == 0 ? 1 : size));
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
    return m_utf8Buffers.back().get();
}

// Every factory goes through here, which is what ties each node to the collection.
template <typename Node, typename... Args>
Node* PSParseTreeBuilder::Record(Args&&... args)
{
    Node* node = nullptr;
    try
    {
        node = new Node(std::forward<Args>(args)...);
        m_parseNodes->push_back(node);
    }
    catch (const std::bad_alloc&)
    {
        // If push_back failed, nobody else knows the node yet. If new itself failed, the pointer
        // is still null and delete does nothing.
        delete node;
        return nullptr;
    }
    return node;
}

// The result refers to m_tokenText, which the next call overwrites, so it must be used up before
// another token is decoded. The text must end in a zero byte.
const Support::orvex_wstring& PSParseTreeBuilder::Decode(const char* text)
{
    m_tokenText = Support::orvex_wstring(
        reinterpret_cast<const unsigned char*>(text), static_cast<int>(std::strlen(text)), Support::ENC_UTF_8);
    return m_tokenText;
}

PSNonTerminalParseNode* PSParseTreeBuilder::BuildNonTerminalNode(PSNonTerminalType type)
{
    return Record<PSNonTerminalParseNode>(type);
}

PSParseNode* PSParseTreeBuilder::BuildNonTerminalNodeAndAdd(PSNonTerminalType type, PSParseNode* child)
{
    PSNonTerminalParseNode* node = BuildNonTerminalNode(type);
    // A null child, as a factory returns when memory runs out, makes AddChild throw; the new node
    // is already recorded and is freed with the others.
    return nullptr == node ? nullptr : node->AddChild(child);
}

PSParseNode* PSParseTreeBuilder::BuildNonTerminalNodeAndAdd(
    PSNonTerminalType type, PSParseNode* first, PSParseNode* second)
{
    PSNonTerminalParseNode* node = BuildNonTerminalNode(type);
    // AddChild returns the parent, so both children land under the same node in this order.
    return nullptr == node ? nullptr : node->AddChild(first)->AddChild(second);
}

PSIdentifierParseNode* PSParseTreeBuilder::BuildIdentifierNode(const char* text)
{
    return Record<PSIdentifierParseNode>(Decode(text));
}

PSLiteralParseNode* PSParseTreeBuilder::BuildLiteralNode(const char* text, PSLiteralType type)
{
    return Record<PSLiteralParseNode>(Decode(text), type);
}

PSScalarFnParseNode* PSParseTreeBuilder::BuildScalarFnNode(const char* text)
{
    return Record<PSScalarFnParseNode>(Decode(text));
}

PSFlagParseNode* PSParseTreeBuilder::BuildFlagNode(PSNonTerminalType construct, PSFlagValue flag)
{
    return Record<PSFlagParseNode>(construct, flag);
}

PSNullParseNode* PSParseTreeBuilder::BuildNullNode()
{
    return Record<PSNullParseNode>();
}

PSParameterParseNode* PSParseTreeBuilder::BuildParameterNode()
{
    PSParameterParseNode* node = Record<PSParameterParseNode>(m_nextParamIndex, false);
    if (nullptr != node)
    {
        // The number is used up only when a node was made, which keeps the markers numbered
        // without gaps.
        ++m_nextParamIndex;
    }
    return node;
}

// Takes the caller's index and leaves the running number alone, as the default parameter does.
PSParameterParseNode* PSParseTreeBuilder::BuildParameterNode(std::uint16_t index)
{
    return Record<PSParameterParseNode>(index, false);
}

PSParameterParseNode* PSParseTreeBuilder::BuildDefaultParameterNode()
{
    return Record<PSParameterParseNode>(DEFAULT_PARAMETER_INDEX, true);
}

// Returns the precision written in the statement, or 9 when the node is null or not a literal.
// With a lowest of 1, "0" is refused and "9" accepted; "10" is refused for either precision.
std::uint32_t PSParseTreeBuilder::Precision(PSParseNode* node, const char* errorKey, std::uint32_t lowest) const
{
    std::uint32_t value = DEFAULT_PRECISION;
    bool inRange = true;
    if (nullptr != node && PS_DT_LITERAL == node->GetDataType())
    {
        try
        {
            value = Support::NumberConverter::ConvertWStringToUInt32(node->ToString(), true);
        }
        catch (const Support::NumberConversionException&)
        {
            // Digits beyond 32 bits are as far out of range as 10.
            inRange = false;
        }
    }
    if (!inRange || value < lowest || value > HIGHEST_PRECISION)
    {
        throw PSParserException(m_errorInfo, Support::ErrorException::AsciiKey(errorKey));
    }
    return value;
}

PSParseNode* PSParseTreeBuilder::BuildIntervalDataTypeNode(
    PSIntervalDataType type, PSParseNode* leading, PSParseNode* fractional)
{
    PSNonTerminalParseNode* dataType = BuildNonTerminalNode(PS_NT_DATA_TYPE);
    if (nullptr == dataType)
    {
        return nullptr;
    }
    // A bad precision throws here; the data type node made above stays in the collection and is
    // freed from there.
    const std::uint32_t lead = Precision(leading, "LeadingPrecisionRangeError", 1);
    const std::uint32_t frac = Precision(fractional, "FractionalPrecisionRangeError", 0);
    PSIntervalDataTypeParseNode* interval = Record<PSIntervalDataTypeParseNode>(type, lead, frac);
    // Tested separately because AddChild throws on null, whereas a factory should report lack of
    // memory by returning null.
    if (nullptr == interval)
    {
        return nullptr;
    }
    return dataType->AddChild(interval);
}

// The text node must not be null, while the sign may be null or an absent element.
PSParseNode* PSParseTreeBuilder::BuildIntervalLiteralNode(
    PSLiteralType type, PSParseNode* sign, PSParseNode* text, PSParseNode* leading, PSParseNode* fractional)
{
    Support::orvex_wstring value = text->ToString();
    // Drops the first and last character, the quotes, then puts the sign directly before the
    // trimmed rest: a sign "-" and the text "' 5-3 '" give "-5-3". A text of fewer than two
    // characters has no pair to drop and is kept as it is.
    if (value.GetLength() > 1)
    {
        value = value.Substr(1, value.GetLength() - 2);
        value.Trim();
        if (nullptr != sign && PS_DT_LITERAL == sign->GetDataType())
        {
            value = sign->ToString() + value;
        }
    }
    const std::uint32_t lead = Precision(leading, "LeadingPrecisionRangeError", 1);
    const std::uint32_t frac = Precision(fractional, "FractionalPrecisionRangeError", 0);
    return Record<PSIntervalLiteralParseNode>(type, value, lead, frac);
}

// Ignores a node that is not in the collection. Children of a removed node stay recorded, so the
// node must already be out of the tree or its parent would keep a dangling pointer.
void PSParseTreeBuilder::Remove(PSParseNode* node)
{
    const auto found = std::find(m_parseNodes->begin(), m_parseNodes->end(), node);
    if (m_parseNodes->end() != found)
    {
        m_parseNodes->erase(found);
        delete node;
    }
}

void PSParseTreeBuilder::SetErrorMessageAndPosition(const Support::orvex_wstring& message, int column)
{
    m_errorInfo.m_message = message;
    m_errorInfo.m_hasMessage = true;
    OnError(column);
}

void PSParseTreeBuilder::SetErrorMessageId(const Support::orvex_wstring& key)
{
    m_errorInfo.m_messageId = key;
    // The column -1 stands for no position; an error with a message id is reported without the
    // marker.
    OnError(-1);
}

void PSParseTreeBuilder::SetErrorMessageIdAndParams(
    const Support::orvex_wstring& key, const std::vector<Support::orvex_wstring>& params)
{
    m_errorInfo.m_messageId = key;
    m_errorInfo.m_messageParams = params;
    OnError(-1);
}

void PSParseTreeBuilder::OnError(int column)
{
    // Forgets the root so that no partial tree can be returned; its nodes stay in the collection
    // until the destructor.
    m_root = nullptr;
    m_errorInfo.m_errorColumn = column;
    m_errorInfo.m_hasError = true;
}

} // namespace SQLEngine
} // namespace Orvex
