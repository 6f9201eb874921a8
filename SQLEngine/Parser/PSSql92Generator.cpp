/*
 * Writes a parse tree back as SQL text that should read back as the same tree.
 * GenerateSqlStatement and GenerateSqlFragment choose a form by the node's kind; the methods below
 * them write their own words and get the text of nested nodes mostly through ChildText, which
 * sends one shared visitor to the child. Grouping is kept by parentheses, names are quoted or
 * checked, and inner quotes are doubled again. Whether a row limit appears as TOP or as LIMIT
 * hangs on m_useLimitClause, which also decides where in the text it stands. The tree is read and
 * not owned.
 */
#include "SQLEngine/Parser/PSSql92Generator.h"

#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNodeIterator.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/Parser/PSParseTreeSqlVisitor.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSScannerText.h"
#include "SQLEngine/Parser/PSSqlStrings.h"
#include "SQLEngine/Parser/PSTreeWalker.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"

#include <cctype>
#include <string>

namespace Orvex {
namespace SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* SOURCE = "PSSql92Generator";

// A macro and not a function, so that __LINE__ gives the place that throws.
#define PS_THROW_INVALID_PT() throw SEInvalidParseTreeException(SE_EK_INVALID_PT, SEErrorPlace(SOURCE, __LINE__))

bool IsAbsent(PSParseNode* node)
{
    // An optional part that is missing is a node of the null type and not a null pointer, which
    // keeps the other children at fixed positions. The pointer itself must not be null.
    return node->GetDataType() == PS_DT_NULL;
}

// The node as a construct of the given kind, else "InvalidArgument".
PSNonTerminalParseNode* CheckKind(PSNonTerminalParseNode* node, PSNonTerminalType kind)
{
    // The null test comes first, so the result of a node conversion can be passed straight in and
    // a null ends in the same error as a wrong kind.
    if (!node || node->GetNonTerminalType() != kind)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    return node;
}

// Statement kinds for which no text is written here. GenerateSqlStatement answers them with
// FeatureNotSupported, while other unknown kinds count as an invalid operation.
bool IsUnsupportedStatement(PSNonTerminalType kind)
{
    switch (kind)
    {
    case PS_NT_ALTER_TABLE_STATEMENT:
    case PS_NT_CREATE_INDEX_STATEMENT:
    case PS_NT_CREATE_TABLE_STATEMENT:
    case PS_NT_CREATE_VIEW_STATEMENT:
    case PS_NT_DELETE_STATEMENT_SEARCHED:
    case PS_NT_DROP_INDEX_STATEMENT:
    case PS_NT_DROP_TABLE_STATEMENT:
    case PS_NT_DROP_VIEW_STATEMENT:
    case PS_NT_GRANT_STATEMENT:
    case PS_NT_INSERT_STATEMENT:
    case PS_NT_REVOKE_STATEMENT:
    case PS_NT_SET_CATALOG:
    case PS_NT_SET_SCHEMA:
    case PS_NT_UPDATE_STATEMENT_SEARCHED: return true;
    default: return false;
    }
}

// Text between the enclosing single quotes of a stored literal, written back
// with every inner quote doubled: the scanner kept inner quotes single.
orvex_wstring QuotedLiteral(const orvex_wstring& stored)
{
    const int length = stored.GetLength();
    // The length test also turns away a lone quote, which would be both the first and the last
    // character.
    if (length < 2 || stored.CharAt(0) != '\'' || stored.CharAt(length - 1) != '\'')
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    orvex_wstring inner = stored.Substr(1, length - 2);
    // A stored 'it's' has the inner text it's, which becomes it''s and leaves as 'it''s'.
    inner.Replace(PS_SINGLEQUOTE_STR, PS_TWO_SINGLEQUOTE_STR);
    return orvex_wstring(PS_SINGLEQUOTE_STR) + inner + PS_SINGLEQUOTE_STR;
}

// A letter or underscore, then letters, digits and underscores.
bool IsPlainWord(const orvex_wstring& name)
{
    // Emptiness is tested first, so that there is a character 0 to look at.
    if (name.IsEmpty() || !(name.IsAlpha(0) || name.CharAt(0) == '_'))
    {
        return false;
    }
    for (int i = 1; i < name.GetLength(); ++i)
    {
        if (!(name.IsAlphaNumeric(i) || name.CharAt(i) == '_'))
        {
            return false;
        }
    }
    return true;
}

// Whether a name written bare reads back as that name: a plain word that the
// scanner takes neither for a type name (every word that begins with SQL_ may
// be one) nor for a keyword, but for the keywords that stand as identifiers
// and, where a function is named, the keywords that name one. A function
// called COUNT or DISTINCT written bare would read back as something else.
bool IsBareName(const orvex_wstring& name, bool function)
{
    if (!IsPlainWord(name))
    {
        return false;
    }
    const std::string word = name.GetAsUTF8();
    // A word of fewer than four bytes gives a shorter prefix, which cannot equal SQL_.
    std::string prefix = word.substr(0, 4);
    for (char& c : prefix)
    {
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which the bytes of a non-ASCII UTF-8 character can be where char is signed.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // The scanner's type-name lookup ignores case, so sql_char has to be refused just as SQL_CHAR
    // is.
    if (prefix == "SQL_")
    {
        return false;
    }
    const PSKeyword* keyword = PSScannerText::FindKeyword(word.c_str());
    if (!keyword)
    {
        return true;
    }
    // The flag turns the answer round for two groups. COUNT may stand bare as a word such as a
    // type name but not as the name of a call; LEFT may name a call but not stand as a plain word.
    // The remaining keywords get the same answer either way.
    switch (keyword->m_token)
    {
    case T_AVG:
    case T_COUNT:
    case T_MAX:
    case T_MIN:
    case T_SUM: return !function;
    case T_CAST:
    case T_CONVERT:
    case T_INSERT:
    case T_LEFT:
    case T_NULL:
    case T_RIGHT:
    case T_TIMESTAMPADD:
    case T_TIMESTAMPDIFF:
    case T_USER: return function;
    default: return PSScannerText::IsIdentifierKeyword(keyword->m_token);
    }
}

// Whether a call named by a keyword reads back as the same call. The keyword
// productions name their function in upper case; CAST and CONVERT read back
// only in their AS and type forms, which have operations of their own;
// TIMESTAMPADD and TIMESTAMPDIFF only with three arguments of which the first
// is an interval name.
bool KeywordCallReadsBack(const orvex_wstring& name, PSParseNode* function)
{
    const std::string word = name.GetAsUTF8();
    const PSKeyword* keyword = PSScannerText::FindKeyword(word.c_str());
    // A name that is no keyword, or a keyword that doubles as an identifier, carries its own text
    // through the scanner, so its spelling needs no further test.
    if (!keyword || PSScannerText::IsIdentifierKeyword(keyword->m_token))
    {
        return true;
    }
    switch (keyword->m_token)
    {
    case T_CAST:
    case T_CONVERT: return false;
    case T_TIMESTAMPADD:
    case T_TIMESTAMPDIFF:
    {
        // The count is tested before child 1 is asked for. A call with no second child leaves a
        // null here, which the next test rejects.
        PSParseNode* arguments = function->GetChildCount() > 1 ? function->GetChild(1) : nullptr;
        if (!arguments || arguments->GetDataType() != PS_DT_NON_TERMINAL || arguments->GetChildCount() != 3 ||
            arguments->GetChild(0)->GetDataType() != PS_DT_LITERAL ||
            arguments->GetChild(0)->GetLiteralType() != PS_LITERAL_DATATYPE)
        {
            return false;
        }
        break;
    }
    default: break;
    }
    // The lookup ignored case but this comparison does not: of all the spellings that find the
    // keyword, just the table's own one passes.
    return word == keyword->m_text;
}

// Markers are bound by their position in the text. A row limit written as
// TOP stands before the rest of its query, one written as LIMIT after it and
// after its ORDER BY: a marker as the limit may move there only when every
// other marker of the query already lies on that side of it.
void CheckRowLimitMarkerMove(PSNonTerminalParseNode* query, PSParseNode* orderBy, bool limitFirst)
{
    PSParseNode* limit = query->GetChild(1);
    // A limit that is absent or not a marker is not bound by position, so it can be written on
    // either side of the query.
    if (limit->GetDataType() == PS_DT_NULL || limit->GetChild(0)->GetDataType() != PS_DT_PARAMETER)
    {
        return;
    }
    PSParseNode* marker = limit->GetChild(0);
    const unsigned number = static_cast<PSParameterParseNode*>(marker)->GetIndex();
    // Applied to each part of the query and then to the ORDER BY, and throws at the first marker
    // on the wrong side of the limit. The static_cast inside relies on the data type tested just
    // before it.
    const auto check = [&](PSParseNode* part) {
        PSTreeWalker walker(part);
        while (walker.HasMore())
        {
            PSParseNode* node = walker.GetNext();
            // The walk also covers the query's child 1, so it meets the limit's own marker, which
            // must not be compared with itself.
            if (node == marker || node->GetDataType() != PS_DT_PARAMETER)
            {
                continue;
            }
            const unsigned other = static_cast<PSParameterParseNode*>(node)->GetIndex();
            // Take WHERE b = ? LIMIT ? with markers 1 and 2. To write it as TOP the limit would
            // have to come first, but 1 < 2, so this throws. In the other direction, TOP ? with
            // marker 1 and WHERE b = ? with marker 2 cannot become a LIMIT, because 2 > 1. Moving
            // the text anyway would bind the two values the wrong way round.
            if (limitFirst ? other < number : other > number)
            {
                throw SESqlErrorException(SESqlError(FeatureNotSupported));
            }
        }
    };
    for (unsigned i = 0; i < query->GetChildCount(); ++i)
    {
        check(query->GetChild(i));
    }
    // The ORDER BY hangs on the node above the query, so the loop over the query's children does
    // not reach it.
    if (orderBy)
    {
        check(orderBy);
    }
}

// The construct table holds no SQL word for these four set functions.
orvex_wstring SetFunctionWord(PSNonTerminalType kind, const orvex_wstring& sqlText)
{
    switch (kind)
    {
    case PS_NT_STDDEV: return "STDDEV";
    case PS_NT_STDDEV_POP: return "STDDEV_POP";
    case PS_NT_VAR: return "VAR";
    case PS_NT_VAR_POP: return "VAR_POP";
    default: return sqlText;
    }
}

orvex_wstring Number(unsigned value)
{
    return orvex_wstring(std::to_string(value));
}

bool IsConstruct(PSParseNode* node, PSNonTerminalType kind)
{
    return node->GetDataType() == PS_DT_NON_TERMINAL && node->GetNonTerminalType() == kind;
}

// The outer-join escape is left out on purpose of its shape: its braces already enclose it, so it
// needs no parentheses as a right operand.
bool IsJoin(PSParseNode* node)
{
    return IsConstruct(node, PS_NT_CROSS_JOIN) || IsConstruct(node, PS_NT_INNER_JOIN) ||
           IsConstruct(node, PS_NT_LEFT_OUTER_JOIN) || IsConstruct(node, PS_NT_RIGHT_OUTER_JOIN) ||
           IsConstruct(node, PS_NT_FULL_OUTER_JOIN);
}

} // namespace

PSSql92Generator::PSSql92Generator(bool firstOption, bool useLimitClause)
    : m_rootNode(nullptr), m_visitor(nullptr), m_firstOption(firstOption), m_useLimitClause(useLimitClause)
{
    // The visitor is handed this generator's address and is owned by it; the destructor deletes
    // it, so the two end together.
    m_visitor = new PSParseTreeSqlVisitor(this);
}

PSSql92Generator::~PSSql92Generator()
{
    delete m_visitor;
}

// Stores the pointer without taking over the tree, which must therefore still exist when
// GenerateSqlStatement is called without arguments.
void PSSql92Generator::SetRootNode(PSRootParseNode* root)
{
    m_rootNode = root;
}

orvex_wstring PSSql92Generator::GenerateSqlStatement()
{
    if (!m_rootNode)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    // A root that has no top node passes null on, and the overload rejects it with the same kind
    // of error.
    return GenerateSqlStatement(m_rootNode->GetRootNode());
}

orvex_wstring PSSql92Generator::GenerateSqlStatement(PSParseNode* statement)
{
    if (!statement)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    const PSNonTerminalType kind = statement->GetNonTerminalType();
    // Tested before the node is converted or any child is read, so nothing is assumed about the
    // shape of these statements.
    if (IsUnsupportedStatement(kind))
    {
        throw SESqlErrorException(SESqlError(FeatureNotSupported));
    }
    NT* node = statement->GetAsNonTerminalParseNode();
    switch (kind)
    {
    case PS_NT_SELECT_STATEMENT:
    {
        orvex_wstring text = GenerateSelectStmt(node);
        // In this mode GenerateSelectStmt leaves the row limit out, so it is added here. A tree
        // read from SELECT TOP 5 a FROM t comes out as SELECT "a" FROM "t" LIMIT 5.
        if (m_useLimitClause && !IsAbsent(node->GetChild(1)))
        {
            CheckRowLimitMarkerMove(node, nullptr, false);
            AddWord(text, PS_SPACE_STR);
            AddWord(text, GenerateSelectLimit(node->GetChild(1)->GetAsNonTerminalParseNode()));
        }
        return text;
    }
    case PS_NT_TOP_LEVEL_SELECT_STATEMENT: return SortedSelectText(node);
    case PS_NT_UNION:
    case PS_NT_UNION_ALL:
    case PS_NT_EXCEPT:
    // The true marks the operation as a whole statement, where a left query may carry a LIMIT
    // clause of its own.
    case PS_NT_EXCEPT_ALL: return SetOperationText(node, true);
    case PS_NT_PROCEDURE_CALL: return GenerateProcedureCall(node);
    // Conditions, expressions and other parts are no statements; GenerateSqlFragment is the entry
    // that takes them.
    default: SE_THROW_INVALID_OPR("GenerateSqlStatement", SOURCE);
    }
}

// The query (child 0), its ORDER BY (child 1) and, written as LIMIT, the
// query's row limit after it.
orvex_wstring PSSql92Generator::SortedSelectText(NT* node)
{
    NT* query = node->GetChild(0)->GetAsNonTerminalParseNode();
    orvex_wstring text = GenerateSelectStmt(query);
    // In the TOP form SelectText has already made this check, but without the ORDER BY. A marker
    // there matters as well, since it stands behind a TOP and in front of a LIMIT, so the check is
    // made here with both parts.
    CheckRowLimitMarkerMove(query, node->GetChild(1), !m_useLimitClause);
    AddWord(text, PS_SPACE_STR);
    AddWord(text, GenerateOrderByClause(node->GetChild(1)->GetAsNonTerminalParseNode()));
    // The limit comes last because a LIMIT clause applies to the sorted rows and stands behind the
    // ORDER BY in the text.
    if (m_useLimitClause && !IsAbsent(query->GetChild(1)))
    {
        AddWord(text, PS_SPACE_STR);
        AddWord(text, GenerateSelectLimit(query->GetChild(1)->GetAsNonTerminalParseNode()));
    }
    return text;
}

orvex_wstring PSSql92Generator::GenerateSqlFragment(PSParseNode* node)
{
    if (!node)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    const PSNonTerminalType kind = node->GetNonTerminalType();
    // A set operation given whole is a statement, not a subquery: no
    // parentheses around it.
    if (IsUnsupportedStatement(kind) || kind == PS_NT_SELECT_STATEMENT || kind == PS_NT_TOP_LEVEL_SELECT_STATEMENT ||
        kind == PS_NT_PROCEDURE_CALL || IsSetOperation(node))
    {
        return GenerateSqlStatement(node);
    }
    // GenerateSqlStatement has no case for this kind and would throw, so the sorted query is
    // written here. Its children have the same places as those of a top-level select.
    if (kind == PS_NT_SORTED_SELECT_STATEMENT)
    {
        return SortedSelectText(node->GetAsNonTerminalParseNode());
    }
    return ChildText(node);
}

// One visitor serves the whole recursion and each visit leaves its result in it. The string is
// therefore read straight after the visit, before a visit to another node can replace it.
orvex_wstring PSSql92Generator::ChildText(PSParseNode* child)
{
    child->AcceptVisitor(*m_visitor);
    return m_visitor->GetString();
}

orvex_wstring PSSql92Generator::GenerateSelectStmt(NT* node)
{
    // When the generator writes LIMIT clauses this text lacks the row limit, and the caller has to
    // append GenerateSelectLimit, as GenerateSqlStatement and SortedSelectText do.
    return SelectText(node, !m_useLimitClause);
}

// The query specification, with its row limit as TOP when asked (else the
// caller writes it as a LIMIT clause).
orvex_wstring PSSql92Generator::SelectText(NT* node, bool limitAsTop)
{
    // The children are read by position: 0 is the word behind SELECT, 1 the row limit, 2 the
    // select list, 3 the FROM list, 4 WHERE, 5 GROUP BY and 6 HAVING. Apart from the select list
    // they may be absent, but their nodes must exist.
    CheckKind(node, PS_NT_SELECT_STATEMENT);
    orvex_wstring text;
    AddWordWithSpace(text, PS_SELECT_STR);
    if (!IsAbsent(node->GetChild(0)))
    {
        AddWordWithSpace(text, node->GetChild(0)->ToString());
    }
    if (limitAsTop && !IsAbsent(node->GetChild(1)))
    {
        // TOP puts the limit ahead of the select list, the FROM list and the conditions, so its
        // marker must come before theirs. The check throws before the limit is written.
        CheckRowLimitMarkerMove(node, nullptr, true);
        AddWordWithSpace(text, SelectLimitText(node->GetChild(1)->GetAsNonTerminalParseNode(), true));
    }
    AddWord(text, GenerateSelectList(node->GetChild(2)->GetAsNonTerminalParseNode()));
    if (!IsAbsent(node->GetChild(3)))
    {
        AddWord(text, PS_SPACE_STR);
        AddWordWithSpace(text, PS_FROM_STR);
        AddWord(text, GenerateTableRefList(node->GetChild(3)->GetAsNonTerminalParseNode()));
    }
    // A clause brings the space in front of it, so a skipped one leaves no gap. The order of the
    // indexes is the order SQL demands for these clauses.
    for (unsigned i = 4; i <= 6; ++i)
    {
        PSParseNode* clause = node->GetChild(i);
        if (IsAbsent(clause))
        {
            continue;
        }
        AddWord(text, PS_SPACE_STR);
        NT* c = clause->GetAsNonTerminalParseNode();
        AddWord(text, i == 4 ? GenerateWhereClause(c) : i == 5 ? GenerateGroupByClause(c) : GenerateHavingClause(c));
    }
    return text;
}

orvex_wstring PSSql92Generator::GenerateSelectLimit(NT* node)
{
    return SelectLimitText(node, !m_useLimitClause);
}

// The form is an argument and not read from m_useLimitClause, because ProcessSetOperation needs
// TOP inside a subquery even when the generator writes LIMIT elsewhere.
orvex_wstring PSSql92Generator::SelectLimitText(NT* node, bool asTop)
{
    CheckKind(node, PS_NT_SELECT_LIMIT);
    orvex_wstring text;
    AddWordWithSpace(text, asTop ? PS_TOP_STR : PS_LIMIT_STR);
    AddWord(text, ChildText(node->GetChild(0)));
    if (asTop && !IsAbsent(node->GetChild(1)))
    {
        AddWord(text, PS_SPACE_STR);
        AddWord(text, PS_PERCENT_STR);
    }
    return text;
}

orvex_wstring PSSql92Generator::ProcessList(NT* list)
{
    if (!list)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    // These kinds are the plain comma lists. A FROM list is not among them, since its separators
    // depend on its items; GenerateTableRefList writes it.
    switch (list->GetNonTerminalType())
    {
    case PS_NT_COALESCE_LIST:
    case PS_NT_COLUMN_NAME_LIST:
    case PS_NT_GROUPBY_EXPRESSION_LIST:
    case PS_NT_PARAMETER_LIST:
    case PS_NT_ROW_VALUE_LIST:
    case PS_NT_SELECT_LIST:
    case PS_NT_SORT_SPECIFICATION_LIST:
    case PS_NT_VALUE_LIST: break;
    default: SE_THROW_INVALID_ARG(SOURCE);
    }
    orvex_wstring text(PS_EMPTY_STR);
    // The comma goes in front of each item but the first, so one item gets none and an empty list
    // gives an empty text.
    for (unsigned i = 0; i < list->GetChildCount(); ++i)
    {
        if (i > 0)
        {
            AddWordWithSpace(text, PS_COMMA_STR);
        }
        AddWord(text, ChildText(list->GetChild(i)));
    }
    return text;
}

orvex_wstring PSSql92Generator::GenerateSelectList(NT* node)
{
    return ProcessList(CheckKind(node, PS_NT_SELECT_LIST));
}

orvex_wstring PSSql92Generator::GenerateGroupingColumnList(NT* node)
{
    // No single kind is demanded here or in the two methods that follow: a list of another kind
    // that ProcessList knows passes as well.
    return ProcessList(node);
}

orvex_wstring PSSql92Generator::GenerateSortSpecificationList(NT* node)
{
    return ProcessList(node);
}

orvex_wstring PSSql92Generator::GenerateParameterList(NT* node)
{
    return ProcessList(node);
}

orvex_wstring PSSql92Generator::GenerateValueList(NT* node)
{
    // The parentheses belong to the value list itself, so GenerateInPredicate adds none around it.
    return PS_LPAREN_STR + ProcessList(CheckKind(node, PS_NT_VALUE_LIST)) + PS_RPAREN_STR;
}

orvex_wstring PSSql92Generator::GenerateProcedureParamList(NT* node)
{
    return PS_LPAREN_STR + ProcessList(node) + PS_RPAREN_STR;
}

orvex_wstring PSSql92Generator::GenerateRowValueConstructor(NT* node)
{
    // ProcessList runs first because it rejects a null node, which the child count below would
    // otherwise dereference.
    const orvex_wstring list = ProcessList(node);
    // A row of one value stays bare, as in 1, while two values become (1, 2).
    return node->GetChildCount() < 2 ? list : PS_LPAREN_STR + list + PS_RPAREN_STR;
}

// The FROM list as CROSS JOINs, except beside an outer-join escape: the
// grammar admits an escape only as an item of a comma list, so a comma stands
// on either side of it.
orvex_wstring PSSql92Generator::GenerateTableRefList(NT* node)
{
    CheckKind(node, PS_NT_TABLE_REFERENCE_LIST);
    orvex_wstring text;
    PSNodeIterator children(node);
    PSParseNode* previous = nullptr;
    // The separator depends on both neighbours, which is why the previous item is remembered.
    // Items a, b and an escape e give a CROSS JOIN b, e: there is no escape beside the first gap,
    // but there is one beside the second.
    while (children.HasMore())
    {
        PSParseNode* child = children.GetNext();
        if (!previous)
        {
            // The first item needs no parentheses even if it is a join, because joins chain to the
            // left and it is the leftmost operand anyway.
            AddWord(text, ChildText(child));
        }
        else if (IsConstruct(previous, PS_NT_OUTER_JOIN_VT) || IsConstruct(child, PS_NT_OUTER_JOIN_VT))
        {
            AddWordWithSpace(text, PS_COMMA_STR);
            AddWord(text, ChildText(child));
        }
        else
        {
            AddWord(text, PS_SPACE_STR);
            AddWordWithSpace(text, PS_CROSSJOIN_STR);
            AddWord(text, RightJoinOperandText(child));
        }
        previous = child;
    }
    return text;
}

// Joins chain to the left, so a join written bare on the right of a CROSS
// JOIN would take the CROSS JOIN as its own left operand: a, b RIGHT JOIN c
// must not become (a CROSS JOIN b) RIGHT JOIN c.
orvex_wstring PSSql92Generator::RightJoinOperandText(PSParseNode* operand)
{
    const orvex_wstring text = ChildText(operand);
    // An operand that is no join, such as a table name, is written bare.
    return IsJoin(operand) ? PSParenthesized(text) : text;
}

orvex_wstring PSSql92Generator::GenerateTableReference(NT* node)
{
    CheckKind(node, PS_NT_TABLE_REFERENCE);
    orvex_wstring text = ChildText(node->GetChild(0));
    PSParseNode* correlation = node->GetChild(1);
    // A column list has meaning just behind a correlation name, so without the name the table's
    // text is complete.
    if (IsAbsent(correlation))
    {
        return text;
    }
    // The static_cast below is unchecked and relies on this test of the data type.
    if (correlation->GetDataType() != PS_DT_IDENTIFIER)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    AddWord(text, PS_SPACE_STR);
    AddWordWithSpace(text, PS_AS_STR);
    AddWord(text, GenerateIdentifier(static_cast<PSIdentifierParseNode*>(correlation)));
    // The count is tested before child 2 is asked for, since a table reference may have been built
    // with two children.
    if (node->GetChildCount() > 2 && !IsAbsent(node->GetChild(2)))
    {
        AddWord(text, PS_LPAREN_STR);
        AddWord(text, ProcessList(node->GetChild(2)->GetAsNonTerminalParseNode()));
        AddWord(text, PS_RPAREN_STR);
    }
    return text;
}

orvex_wstring PSSql92Generator::GenerateTableName(NT* node)
{
    return ProcessQualifiedName(CheckKind(node, PS_NT_TABLE_NAME));
}

orvex_wstring PSSql92Generator::GenerateProcedureName(NT* node)
{
    return ProcessQualifiedName(CheckKind(node, PS_NT_PROCEDURE_NAME));
}

orvex_wstring PSSql92Generator::ProcessQualifiedName(NT* node)
{
    if (!node || (node->GetNonTerminalType() != PS_NT_TABLE_NAME && node->GetNonTerminalType() != PS_NT_PROCEDURE_NAME))
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    orvex_wstring text(PS_EMPTY_STR);
    // Refuses a part that is no identifier before the unchecked cast, then adds it in quotes. The
    // periods are left to the code around it, because they depend on which parts are there.
    const auto addPart = [&](PSParseNode* part) {
        if (part->GetDataType() != PS_DT_IDENTIFIER)
        {
            SE_THROW_INVALID_ARG(SOURCE);
        }
        AddWord(text, GenerateIdentifier(static_cast<PSIdentifierParseNode*>(part)));
    };
    PSParseNode* qualifier = node->GetChild(0);
    if (!IsAbsent(qualifier))
    {
        if (!IsAbsent(qualifier->GetChild(0)))
        {
            addPart(qualifier->GetChild(0));
            AddWord(text, PS_PERIOD_STR);
        }
        if (!IsAbsent(qualifier->GetChild(1)))
        {
            addPart(qualifier->GetChild(1));
            AddWord(text, PS_PERIOD_STR);
        }
        else if (!text.IsEmpty())
        {
            // The first qualifier part is there but the second is not. With c and the name t the
            // text becomes "c".."t": the empty place keeps c from being read as the second part.
            AddWord(text, PS_PERIOD_STR);
        }
    }
    addPart(node->GetChild(1));
    return text;
}

orvex_wstring PSSql92Generator::GenerateIdentifier(PSIdentifierParseNode* node)
{
    if (!node)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    orvex_wstring name = node->ToString();
    // Works on a copy, so the tree keeps its name. The name a"b becomes "a""b". Because quotes are
    // put around every name here, keywords and names with spaces need no test of their own.
    name.Replace(PS_DOUBLEQUOTE_STR, PS_TWO_DOUBLEQUOTES_STR);
    return PS_DOUBLEQUOTE_STR + name + PS_DOUBLEQUOTE_STR;
}

orvex_wstring PSSql92Generator::ProcessQualifiedJoin(NT* node)
{
    if (!node || node->GetChildCount() != 3)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    orvex_wstring text = ChildText(node->GetChild(0));
    AddWord(text, PS_SPACE_STR);
    // The join words come from the node itself, so one body serves the four qualified joins and
    // the join inside an escape.
    AddWordWithSpace(text, node->ToString());
    AddWord(text, ChildText(node->GetChild(1)));
    if (!IsAbsent(node->GetChild(2)))
    {
        AddWord(text, PS_SPACE_STR);
        AddWordWithSpace(text, PS_ON_STR);
        // With a condition the text ends in a space. A caller that adds its own then has two,
        // which SQL reads as one.
        AddWordWithSpace(text, ChildText(node->GetChild(2)));
    }
    return text;
}

orvex_wstring PSSql92Generator::GenerateInnerJoin(NT* node)
{
    return ProcessQualifiedJoin(CheckKind(node, PS_NT_INNER_JOIN));
}

orvex_wstring PSSql92Generator::GenerateLeftOuterJoin(NT* node)
{
    return ProcessQualifiedJoin(CheckKind(node, PS_NT_LEFT_OUTER_JOIN));
}

orvex_wstring PSSql92Generator::GenerateRightOuterJoin(NT* node)
{
    return ProcessQualifiedJoin(CheckKind(node, PS_NT_RIGHT_OUTER_JOIN));
}

orvex_wstring PSSql92Generator::GenerateFullOuterJoin(NT* node)
{
    return ProcessQualifiedJoin(CheckKind(node, PS_NT_FULL_OUTER_JOIN));
}

orvex_wstring PSSql92Generator::GenerateCrossJoin(NT* node)
{
    CheckKind(node, PS_NT_CROSS_JOIN);
    // A cross join has no condition, hence two children here where the qualified joins have three.
    if (node->GetChildCount() != 2)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    orvex_wstring text = ChildText(node->GetChild(0));
    AddWord(text, PS_SPACE_STR);
    AddWordWithSpace(text, PS_CROSSJOIN_STR);
    AddWord(text, RightJoinOperandText(node->GetChild(1)));
    return text;
}

orvex_wstring PSSql92Generator::GenerateOuterJoinEscapeSequence(NT* node)
{
    CheckKind(node, PS_NT_OUTER_JOIN_VT);
    orvex_wstring text(PS_LBRACE_STR);
    AddWordWithSpace(text, PS_OUTERJOINVT_STR);
    // Calls the shared body directly, so the kind of the join is not tested here, just that it has
    // three children.
    AddWord(text, ProcessQualifiedJoin(node->GetChild(0)->GetAsNonTerminalParseNode()));
    AddWord(text, PS_RBRACE_STR);
    return text;
}

orvex_wstring PSSql92Generator::GenerateUnion(NT* node)
{
    // The false marks a nested operation, where no LIMIT clause can stand. The three methods that
    // follow do the same; a whole statement goes through SetOperationText with true instead.
    return ProcessSetOperation(node, PS_NT_UNION, PS_UNION_STR, false);
}

orvex_wstring PSSql92Generator::GenerateUnionAll(NT* node)
{
    return ProcessSetOperation(node, PS_NT_UNION_ALL, PS_UNIONALL_STR, false);
}

orvex_wstring PSSql92Generator::GenerateExcept(NT* node)
{
    return ProcessSetOperation(node, PS_NT_EXCEPT, PS_EXCEPT_STR, false);
}

orvex_wstring PSSql92Generator::GenerateExceptAll(NT* node)
{
    return ProcessSetOperation(node, PS_NT_EXCEPT_ALL, PS_EXCEPTALL_STR, false);
}

bool PSSql92Generator::IsSetOperation(PSParseNode* node)
{
    return IsConstruct(node, PS_NT_UNION) || IsConstruct(node, PS_NT_UNION_ALL) || IsConstruct(node, PS_NT_EXCEPT) ||
           IsConstruct(node, PS_NT_EXCEPT_ALL);
}

orvex_wstring PSSql92Generator::SetOperationText(NT* node, bool statementLevel)
{
    switch (node->GetNonTerminalType())
    {
    case PS_NT_UNION: return ProcessSetOperation(node, PS_NT_UNION, PS_UNION_STR, statementLevel);
    case PS_NT_UNION_ALL: return ProcessSetOperation(node, PS_NT_UNION_ALL, PS_UNIONALL_STR, statementLevel);
    case PS_NT_EXCEPT: return ProcessSetOperation(node, PS_NT_EXCEPT, PS_EXCEPT_STR, statementLevel);
    // The callers have already found the node to be one of the four set operations. If another
    // kind did arrive, the kind check in ProcessSetOperation would throw.
    default: return ProcessSetOperation(node, PS_NT_EXCEPT_ALL, PS_EXCEPTALL_STR, statementLevel);
    }
}

// Set operations chain to the left, so a set operation on the left is
// written without the parentheses the visitor gives a nested one. The grammar
// takes a LIMIT clause of a left operand only bare at the statement level: a
// left query with a row limit is written so there, and with TOP inside a
// subquery, where no LIMIT clause can stand.
orvex_wstring PSSql92Generator::ProcessSetOperation(
    NT* node, PSNonTerminalType kind, const char* word, bool statementLevel)
{
    CheckKind(node, kind);
    if (node->GetChildCount() != 2)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    PSParseNode* left = node->GetChild(0);
    orvex_wstring text;
    if (IsSetOperation(left))
    {
        // The level is passed down unchanged, because the leftmost query of a bare chain stands at
        // the same level as the chain. For (a UNION b) EXCEPT c the text is a UNION b EXCEPT c,
        // which groups the same way.
        text = SetOperationText(left->GetAsNonTerminalParseNode(), statementLevel);
    }
    else if (m_useLimitClause && IsConstruct(left, PS_NT_SELECT_STATEMENT) && !IsAbsent(left->GetChild(1)))
    {
        // At the statement level GenerateSqlStatement appends the LIMIT clause and checks its
        // marker. In a subquery SelectText is told to use TOP whatever the generator's option
        // says, and makes the check for that direction.
        text = statementLevel ? GenerateSqlStatement(left)
                              : PSParenthesized(SelectText(left->GetAsNonTerminalParseNode(), true));
    }
    else
    {
        text = ChildText(left);
    }
    AddWord(text, PS_SPACE_STR);
    AddWordWithSpace(text, word);
    // The right operand goes through the visitor and not through SetOperationText: a UNION (b
    // EXCEPT c) must keep its parentheses, or it would read as (a UNION b) EXCEPT c.
    AddWord(text, ChildText(node->GetChild(1)));
    return text;
}

orvex_wstring PSSql92Generator::ProcessClause(NT* node, PSNonTerminalType kind, const char* word)
{
    // Kind and word come as a pair, so a node handed to the wrong method throws instead of being
    // written under another clause's word.
    CheckKind(node, kind);
    orvex_wstring text;
    AddWordWithSpace(text, word);
    AddWord(text, ChildText(node->GetChild(0)));
    return text;
}

orvex_wstring PSSql92Generator::GenerateWhereClause(NT* node)
{
    return ProcessClause(node, PS_NT_WHERE_CLAUSE, PS_WHERE_STR);
}

orvex_wstring PSSql92Generator::GenerateGroupByClause(NT* node)
{
    return ProcessClause(node, PS_NT_GROUP_BY, PS_GROUPBY_STR);
}

orvex_wstring PSSql92Generator::GenerateHavingClause(NT* node)
{
    return ProcessClause(node, PS_NT_HAVING, PS_HAVING_STR);
}

orvex_wstring PSSql92Generator::GenerateOrderByClause(NT* node)
{
    return ProcessClause(node, PS_NT_ORDER_BY, PS_ORDERBY_STR);
}

orvex_wstring PSSql92Generator::GenerateSortSpecification(NT* node)
{
    CheckKind(node, PS_NT_SORT_SPECIFICATION);
    if (node->GetChildCount() != 2)
    {
        // A node of the right kind but the wrong shape is reported here as an invalid tree and not
        // as an invalid argument.
        PS_THROW_INVALID_PT();
    }
    orvex_wstring text = ChildText(node->GetChild(0));
    // Without a second child just the sort key is written, and SQL then sorts ascending by
    // default.
    if (!IsAbsent(node->GetChild(1)))
    {
        AddWord(text, PS_SPACE_STR);
        AddWord(text, ChildText(node->GetChild(1)));
    }
    return text;
}

orvex_wstring PSSql92Generator::GenerateProcedureCall(NT* node)
{
    CheckKind(node, PS_NT_PROCEDURE_CALL);
    orvex_wstring text(PS_LBRACE_STR);
    // Child 0 is tested just for its presence; its own text is not used, as PS_RETURNVAL_STR is
    // written in its place.
    if (!IsAbsent(node->GetChild(0)))
    {
        AddWordWithSpace(text, PS_RETURNVAL_STR);
    }
    AddWordWithSpace(text, PS_PROCEDURECALL_STR);
    PSParseNode* procedure = node->GetChild(1);
    AddWordWithSpace(text, GenerateProcedureName(procedure->GetChild(0)->GetAsNonTerminalParseNode()));
    // An absent parameter list leaves out the parentheses altogether, while a list that is there
    // but empty gives an empty pair.
    if (!IsAbsent(procedure->GetChild(1)))
    {
        AddWordWithSpace(text, GenerateProcedureParamList(procedure->GetChild(1)->GetAsNonTerminalParseNode()));
    }
    AddWord(text, PS_RBRACE_STR);
    return text;
}

orvex_wstring PSSql92Generator::ProcessBinary(PSParseNode* node, const orvex_wstring& op)
{
    // The operator stands between two operands and no more, so a node with another number of
    // children is refused and not written in part.
    if (!node || node->GetChildCount() != 2)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    orvex_wstring text = ChildText(node->GetChild(0));
    AddWord(text, PS_SPACE_STR);
    AddWordWithSpace(text, op);
    AddWord(text, ChildText(node->GetChild(1)));
    return text;
}

orvex_wstring PSSql92Generator::ProcessBinaryOfKind(NT* node, PSNonTerminalType kind, const char* op, bool parenthesize)
{
    const orvex_wstring text = ProcessBinary(CheckKind(node, kind), op);
    // Parentheses go around the operation itself and not around its operands, so no precedence has
    // to be compared: a * (b + c) comes out as ("a" * ("b" + "c")). Comparisons pass false and
    // stay bare; as operands they end up inside the parentheses of an AND or OR, as in ("a" = 1
    // AND "b" = 2).
    return parenthesize ? PS_LPAREN_STR + text + PS_RPAREN_STR : text;
}

orvex_wstring PSSql92Generator::ProcessUnary(PSParseNode* node, const orvex_wstring& op)
{
    if (!node || node->GetChildCount() != 1)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    orvex_wstring text;
    AddWordWithSpace(text, op);
    AddWord(text, ChildText(node->GetChild(0)));
    return text;
}

orvex_wstring PSSql92Generator::GenerateEqualsOp(NT* node)
{
    return ProcessBinaryOfKind(node, PS_NT_EQUALS_OP, "=", false);
}

orvex_wstring PSSql92Generator::GenerateNotEqualsOp(NT* node)
{
    return ProcessBinaryOfKind(node, PS_NT_NOT_EQUALS_OP, "!=", false);
}

orvex_wstring PSSql92Generator::GenerateGreaterThanOp(NT* node)
{
    return ProcessBinaryOfKind(node, PS_NT_GREATER_THAN_OP, ">", false);
}

orvex_wstring PSSql92Generator::GenerateGreaterThanOrEqualsOp(NT* node)
{
    return ProcessBinaryOfKind(node, PS_NT_GREATER_THAN_OR_EQUALS_OP, ">=", false);
}

orvex_wstring PSSql92Generator::GenerateLessThanOp(NT* node)
{
    return ProcessBinaryOfKind(node, PS_NT_LESS_THAN_OP, "<", false);
}

orvex_wstring PSSql92Generator::GenerateLessThanOrEqualsOp(NT* node)
{
    return ProcessBinaryOfKind(node, PS_NT_LESS_THAN_OR_EQUALS_OP, "<=", false);
}

orvex_wstring PSSql92Generator::GenerateAnd(NT* node)
{
    return ProcessBinaryOfKind(node, PS_NT_AND, "AND", true);
}

orvex_wstring PSSql92Generator::GenerateOr(NT* node)
{
    return ProcessBinaryOfKind(node, PS_NT_OR, "OR", true);
}

orvex_wstring PSSql92Generator::GenerateBinaryPlus(NT* node)
{
    return ProcessBinaryOfKind(node, PS_NT_BINARY_PLUS_SIGN, "+", true);
}

orvex_wstring PSSql92Generator::GenerateBinaryMinus(NT* node)
{
    return ProcessBinaryOfKind(node, PS_NT_BINARY_MINUS_SIGN, "-", true);
}

orvex_wstring PSSql92Generator::GenerateMultiplication(NT* node)
{
    return ProcessBinaryOfKind(node, PS_NT_MULTIPLICATION_SIGN, "*", true);
}

orvex_wstring PSSql92Generator::GenerateDivision(NT* node)
{
    return ProcessBinaryOfKind(node, PS_NT_DIVISION_SIGN, "/", true);
}

orvex_wstring PSSql92Generator::GenerateConcat(NT* node)
{
    // Written as +, so it takes the parentheses of +: a * (b || c) must not
    // become a * b + c.
    return ProcessBinaryOfKind(node, PS_NT_CONCAT_SIGN, "+", true);
}

orvex_wstring PSSql92Generator::GenerateNot(NT* node)
{
    CheckKind(node, PS_NT_NOT);
    if (node->GetChildCount() == 1 && IsConstruct(node->GetChild(0), PS_NT_NOT))
    {
        // NOT NOT p is no condition; NOT (NOT p) is.
        return "NOT " + PSParenthesized(ChildText(node->GetChild(0)));
    }
    // An AND or OR below brings its own parentheses, so NOT (p AND q) keeps its reach. A
    // comparison stays bare, since SQL reads NOT a = 1 as NOT (a = 1).
    return ProcessUnary(node, "NOT");
}

orvex_wstring PSSql92Generator::GenerateUnaryMinus(NT* node)
{
    CheckKind(node, PS_NT_UNARY_MINUS_SIGN);
    // Two minus signs in a row would begin a comment that swallows the rest
    // of the statement.
    const orvex_wstring operand = ChildText(node->GetChild(0));
    // A nested minus gives -(-5) and not --5. A sum already starts with its own parenthesis, so
    // -(a + b) gets no second pair.
    return "-" + (operand.GetLength() > 0 && operand.CharAt(0) == '-' ? PSParenthesized(operand) : operand);
}

orvex_wstring PSSql92Generator::GenerateUnaryPlus(NT* node)
{
    CheckKind(node, PS_NT_UNARY_PLUS_SIGN);
    // Two plus signs in a row begin no comment, so the operand is not looked at as it is for the
    // minus.
    return "+" + ChildText(node->GetChild(0));
}

orvex_wstring PSSql92Generator::ProcessSetFunction(NT* node)
{
    // The word is chosen by the node's kind, which the per-function methods have checked. For most
    // kinds that is the node's own text.
    orvex_wstring text = SetFunctionWord(node->GetNonTerminalType(), node->ToString());
    AddWord(text, PS_LPAREN_STR);
    if (node->GetChildCount() == 1)
    {
        // COUNT of all rows holds only its star.
        AddWord(text, node->GetChild(0)->ToString());
    }
    else if (!IsAbsent(node->GetChild(0)))
    {
        AddWordWithSpace(text, node->GetChild(0)->ToString());
    }
    // With two children the first is an optional word such as DISTINCT and the second the operand:
    // COUNT(DISTINCT "a"), or COUNT("a") when the first is absent.
    if (node->GetChildCount() > 1)
    {
        AddWord(text, ChildText(node->GetChild(1)));
    }
    AddWord(text, PS_RPAREN_STR);
    return text;
}

orvex_wstring PSSql92Generator::ProcessSetFunctionOfKind(NT* node, PSNonTerminalType kind)
{
    // The check keeps a method for one function from writing another one, since the shared body
    // would take whatever kind it was given.
    return ProcessSetFunction(CheckKind(node, kind));
}

orvex_wstring PSSql92Generator::GenerateAvg(NT* node)
{
    return ProcessSetFunctionOfKind(node, PS_NT_AVG);
}

orvex_wstring PSSql92Generator::GenerateCount(NT* node)
{
    return ProcessSetFunctionOfKind(node, PS_NT_COUNT);
}

orvex_wstring PSSql92Generator::GenerateMax(NT* node)
{
    return ProcessSetFunctionOfKind(node, PS_NT_MAX);
}

orvex_wstring PSSql92Generator::GenerateMin(NT* node)
{
    return ProcessSetFunctionOfKind(node, PS_NT_MIN);
}

orvex_wstring PSSql92Generator::GenerateSum(NT* node)
{
    return ProcessSetFunctionOfKind(node, PS_NT_SUM);
}

orvex_wstring PSSql92Generator::GenerateStdDev(NT* node)
{
    return ProcessSetFunctionOfKind(node, PS_NT_STDDEV);
}

orvex_wstring PSSql92Generator::GenerateStdDevPop(NT* node)
{
    return ProcessSetFunctionOfKind(node, PS_NT_STDDEV_POP);
}

orvex_wstring PSSql92Generator::GenerateVariance(NT* node)
{
    return ProcessSetFunctionOfKind(node, PS_NT_VAR);
}

orvex_wstring PSSql92Generator::GenerateVariancePop(NT* node)
{
    return ProcessSetFunctionOfKind(node, PS_NT_VAR_POP);
}

// The returned reference belongs to the name node, so it holds as long as the tree does. The path
// is passed in so that an error names the caller's source.
const orvex_wstring& PSSql92Generator::ScalarFnName(NT* node, const char* sourcePath)
{
    if (!node || node->GetNonTerminalType() != PS_NT_SCALAR_FN)
    {
        SE_THROW_INVALID_ARG(sourcePath);
    }
    // The name lies two levels down: the node's child 0 is the function, whose own child 0 is the
    // name and child 1 the arguments.
    const orvex_wstring& name = node->GetChild(0)->GetChild(0)->ToString();
    // Function names are written without quotes, so a name with a space in it, or one the scanner
    // would take for something else, is refused and not altered.
    if (!IsBareName(name, true))
    {
        SE_THROW_INVALID_ARG(sourcePath);
    }
    return name;
}

const orvex_wstring& PSSql92Generator::CallName(NT* node, const char* sourcePath)
{
    const orvex_wstring& name = ScalarFnName(node, sourcePath);
    // CAST and CONVERT get through ScalarFnName but fail here every time, which is why their own
    // methods below call ScalarFnName directly.
    if (!KeywordCallReadsBack(name, node->GetChild(0)))
    {
        SE_THROW_INVALID_ARG(sourcePath);
    }
    return name;
}

orvex_wstring PSSql92Generator::GenerateScalarFn(NT* node)
{
    orvex_wstring text = CallName(node, SOURCE);
    PSParseNode* function = node->GetChild(0);
    AddWord(text, PS_LPAREN_STR);
    // The argument list may be missing or absent; the parentheses are written all the same, since
    // without them the name would read as a column.
    if (function->GetChildCount() > 1 && !IsAbsent(function->GetChild(1)))
    {
        AddWord(text, GenerateParameterList(function->GetChild(1)->GetAsNonTerminalParseNode()));
    }
    AddWord(text, PS_RPAREN_STR);
    return text;
}

namespace {

// The two arguments of CAST or CONVERT, after the name has been checked.
PSParseNode* TwoArguments(PSParseNode* function)
{
    PSParseNode* arguments = function->GetChildCount() > 1 ? function->GetChild(1) : nullptr;
    // A missing list, an absent one, one of another kind and one that does not hold two items all
    // end in the same error, so the callers can read children 0 and 1 without a test.
    if (!arguments || arguments->GetDataType() == PS_DT_NULL ||
        arguments->GetNonTerminalType() != PS_NT_PARAMETER_LIST || arguments->GetChildCount() != 2)
    {
        PS_THROW_INVALID_PT();
    }
    return arguments;
}

} // namespace

orvex_wstring PSSql92Generator::GenerateCastScalarFn(NT* node)
{
    if (ScalarFnName(node, SOURCE) != orvex_wstring("CAST"))
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    PSParseNode* arguments = TwoArguments(node->GetChild(0));
    // A type written as a word is an identifier, written bare; a data-type
    // name stands as it is.
    PSParseNode* typeNode = arguments->GetChild(1);
    orvex_wstring type;
    if (typeNode->GetDataType() == PS_DT_IDENTIFIER)
    {
        type = typeNode->ToString();
        // The type goes into the text unquoted, so it must read back as the same word. It is
        // tested as a plain word and not as a function name: a name with a space, or one that
        // begins with SQL_, throws.
        if (!IsBareName(type, false))
        {
            SE_THROW_INVALID_ARG(SOURCE);
        }
    }
    else
    {
        type = ChildText(typeNode);
    }
    // For the column a and the type word VARCHAR the pieces add up to CAST("a" AS VARCHAR). The
    // type was worked out first, so a bad one throws before any text is built.
    orvex_wstring text("CAST");
    AddWord(text, PS_LPAREN_STR);
    AddWord(text, ChildText(arguments->GetChild(0)));
    AddWord(text, PS_SPACE_STR);
    AddWordWithSpace(text, PS_AS_STR);
    AddWord(text, type);
    AddWord(text, PS_RPAREN_STR);
    return text;
}

orvex_wstring PSSql92Generator::GenerateConvertScalarFn(NT* node)
{
    if (ScalarFnName(node, SOURCE) != orvex_wstring("CONVERT"))
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    PSParseNode* arguments = TwoArguments(node->GetChild(0));
    orvex_wstring text;
    AddWordWithSpace(text, "CONVERT");
    AddWordWithSpace(text, PS_LPAREN_STR);
    // The two arguments are written as an ordinary parameter list, so the type stands second
    // behind a comma and not behind AS.
    AddWordWithSpace(text, GenerateParameterList(arguments->GetAsNonTerminalParseNode()));
    AddWord(text, PS_RPAREN_STR);
    return text;
}

orvex_wstring PSSql92Generator::GenerateSetQuantifier(NT* node)
{
    return CheckKind(node, PS_NT_SET_QUANTIFIER_OPT)->ToString();
}

orvex_wstring PSSql92Generator::ProcessWhenClauses(
    NT* whenList, PSNonTerminalType listKind, PSNonTerminalType clauseKind, PSParseNode* elseClause)
{
    // A CASE without ELSE still has an absent node in that place. A null pointer means that the
    // CASE node had too few children, and is refused, as is a list with no WHEN at all.
    if (!whenList || whenList->GetNonTerminalType() != listKind || whenList->GetChildCount() == 0 || !elseClause)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    orvex_wstring text;
    for (unsigned i = 0; i < whenList->GetChildCount(); ++i)
    {
        PSParseNode* clause = whenList->GetChild(i);
        // Each clause is checked as it is reached, so a searched WHEN cannot slip into a simple
        // CASE or the other way round.
        if (clause->GetNonTerminalType() != clauseKind)
        {
            SE_THROW_INVALID_ARG(SOURCE);
        }
        AddWordWithSpace(text, "WHEN");
        AddWordWithSpace(text, ChildText(clause->GetChild(0)));
        AddWordWithSpace(text, "THEN");
        AddWordWithSpace(text, ChildText(clause->GetChild(1)));
    }
    // The absence test has to come before the kind test, because the absent node is no ELSE clause
    // and would be refused.
    if (!IsAbsent(elseClause))
    {
        if (elseClause->GetNonTerminalType() != PS_NT_ELSE_CLAUSE)
        {
            SE_THROW_INVALID_ARG(SOURCE);
        }
        AddWordWithSpace(text, "ELSE");
        AddWordWithSpace(text, ChildText(elseClause->GetChild(0)));
    }
    // Closes the CASE that the caller opened. One clause and an ELSE give WHEN 1 THEN 'a' ELSE 'b'
    // END.
    AddWord(text, "END");
    return text;
}

orvex_wstring PSSql92Generator::GenerateSimpleCase(NT* node)
{
    CheckKind(node, PS_NT_SIMPLE_CASE);
    orvex_wstring text("CASE ");
    // The operand comes before the first WHEN, which puts the clause list at child 1 and the ELSE
    // at child 2.
    AddWordWithSpace(text, ChildText(node->GetChild(0)));
    AddWord(text,
        ProcessWhenClauses(node->GetChild(1)->GetAsNonTerminalParseNode(),
            PS_NT_SIMPLE_WHEN_CLAUSE_LIST,
            PS_NT_SIMPLE_WHEN_CLAUSE,
            node->GetChildCount() > 2 ? node->GetChild(2) : nullptr));
    return text;
}

orvex_wstring PSSql92Generator::GenerateSearchedCase(NT* node)
{
    CheckKind(node, PS_NT_SEARCHED_CASE);
    orvex_wstring text("CASE ");
    // No operand stands behind this CASE, so the list and the ELSE sit one place lower than in the
    // simple form.
    AddWord(text,
        ProcessWhenClauses(node->GetChild(0)->GetAsNonTerminalParseNode(),
            PS_NT_SEARCHED_WHEN_CLAUSE_LIST,
            PS_NT_SEARCHED_WHEN_CLAUSE,
            node->GetChildCount() > 1 ? node->GetChild(1) : nullptr));
    return text;
}

orvex_wstring PSSql92Generator::GenerateNullIf(NT* node)
{
    CheckKind(node, PS_NT_NULLIF);
    orvex_wstring text("NULLIF");
    AddWord(text, PS_LPAREN_STR);
    AddWord(text, ChildText(node->GetChild(0)));
    AddWordWithSpace(text, PS_COMMA_STR);
    AddWord(text, ChildText(node->GetChild(1)));
    AddWord(text, PS_RPAREN_STR);
    return text;
}

orvex_wstring PSSql92Generator::GenerateCoalesce(NT* node)
{
    CheckKind(node, PS_NT_COALESCE);
    NT* list = CheckKind(node->GetChild(0)->GetAsNonTerminalParseNode(), PS_NT_COALESCE_LIST);
    // The inner sum is formed first, so that each + has a string object on one side; two C strings
    // cannot be added.
    return "COALESCE" + (PS_LPAREN_STR + ProcessList(list)) + PS_RPAREN_STR;
}

orvex_wstring PSSql92Generator::GenerateColumnReference(NT* node)
{
    CheckKind(node, PS_NT_COLUMN_REFERENCE);
    orvex_wstring text(PS_EMPTY_STR);
    // Children 0 to 2 are the qualifiers, outermost first. An absent one leaves nothing at the
    // start of the text but keeps its period behind a written part: with c at 0, nothing at 1, t
    // at 2 and the column a, the text is "c".."t"."a". Without that period c would move one place
    // inward.
    for (unsigned i = 0; i < 3; ++i)
    {
        PSParseNode* part = node->GetChild(i);
        if (IsAbsent(part))
        {
            if (i > 0 && !text.IsEmpty())
            {
                AddWord(text, PS_PERIOD_STR);
            }
            continue;
        }
        if (part->GetDataType() != PS_DT_IDENTIFIER)
        {
            SE_THROW_INVALID_ARG(SOURCE);
        }
        AddWord(text, GenerateIdentifier(static_cast<PSIdentifierParseNode*>(part)));
        AddWord(text, PS_PERIOD_STR);
    }
    PSParseNode* column = node->GetChild(3);
    // The star is a flag and not an identifier, so t.* is written with a bare star, while a column
    // that is really named * gets quotes.
    if (column->GetDataType() == PS_DT_FLAG)
    {
        if (column->GetFlagValue() != PS_FLAG_STAR)
        {
            SE_THROW_INVALID_ARG(SOURCE);
        }
        AddWord(text, PS_STAR_STR);
    }
    else if (column->GetDataType() == PS_DT_IDENTIFIER)
    {
        AddWord(text, GenerateIdentifier(static_cast<PSIdentifierParseNode*>(column)));
    }
    else
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    return text;
}

orvex_wstring PSSql92Generator::GenerateDerivedColumn(NT* node)
{
    CheckKind(node, PS_NT_DERIVED_COLUMN);
    orvex_wstring text = ChildText(node->GetChild(0));
    PSParseNode* alias = node->GetChild(1);
    // Without an alias the expression stands alone; AS is written just in front of a name.
    if (!IsAbsent(alias))
    {
        if (alias->GetDataType() != PS_DT_IDENTIFIER)
        {
            SE_THROW_INVALID_ARG(SOURCE);
        }
        AddWord(text, PS_SPACE_STR);
        AddWordWithSpace(text, PS_AS_STR);
        AddWord(text, GenerateIdentifier(static_cast<PSIdentifierParseNode*>(alias)));
    }
    return text;
}

namespace {

PSLiteralParseNode* CheckLiteral(PSLiteralParseNode* node, std::initializer_list<PSLiteralType> kinds)
{
    // A null node skips the search and ends in the same error as a literal of the wrong kind. The
    // kinds come as a list because the arithmetic literals share one method.
    if (node)
    {
        for (PSLiteralType kind : kinds)
        {
            if (node->GetLiteralType() == kind)
            {
                return node;
            }
        }
    }
    SE_THROW_INVALID_ARG(SOURCE);
}

} // namespace

orvex_wstring PSSql92Generator::GenerateNullLiteral(PSLiteralParseNode* node)
{
    CheckLiteral(node, {PS_LITERAL_NULL});
    return "NULL";
}

orvex_wstring PSSql92Generator::GenerateDataTypeLiteral(PSLiteralParseNode* node)
{
    return CheckLiteral(node, {PS_LITERAL_DATATYPE})->ToString();
}

orvex_wstring PSSql92Generator::GenerateArithmeticLiteral(PSLiteralParseNode* node)
{
    // The node's text is passed on as it stands and not turned into a number here, so no rounding
    // happens on the way.
    return CheckLiteral(node, {PS_LITERAL_APPROXNUM, PS_LITERAL_DECIMAL, PS_LITERAL_USINT})->ToString();
}

orvex_wstring PSSql92Generator::GenerateCharacterLiteral(PSLiteralParseNode* node)
{
    return QuotedLiteral(CheckLiteral(node, {PS_LITERAL_CHARSTR})->ToString());
}

orvex_wstring PSSql92Generator::ProcessDatetimeLiteral(NT* node, PSNonTerminalType kind, const char* word)
{
    CheckKind(node, kind);
    // Child 0 must hold its text with the enclosing quotes, as a character literal does, or
    // QuotedLiteral throws. The word brings its own space, as in TIME '10:30:00'.
    return word + QuotedLiteral(node->GetChild(0)->ToString());
}

orvex_wstring PSSql92Generator::GenerateDateLiteral(NT* node)
{
    return ProcessDatetimeLiteral(node, PS_NT_DATE_LITERAL, "DATE ");
}

orvex_wstring PSSql92Generator::GenerateTimeLiteral(NT* node)
{
    return ProcessDatetimeLiteral(node, PS_NT_TIME_LITERAL, "TIME ");
}

orvex_wstring PSSql92Generator::GenerateTimestampLiteral(NT* node)
{
    return ProcessDatetimeLiteral(node, PS_NT_TIMESTAMP_LITERAL, "TIMESTAMP ");
}

orvex_wstring PSSql92Generator::GenerateIntervalLiteral(PSIntervalLiteralParseNode* node)
{
    if (!node)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    // The two precisions are prepared once for the qualifiers below and are written whatever their
    // value, so none is left to a default of the reader.
    const orvex_wstring p = PS_LPAREN_STR + Number(node->GetLeadingFieldPrecision()) + PS_RPAREN_STR;
    const orvex_wstring f = PS_LPAREN_STR + Number(node->GetFractionalSecondsPrecision()) + PS_RPAREN_STR;
    orvex_wstring qualifier;
    // The second precision belongs to fractions of a second, so just the qualifiers that end in
    // SECOND use it. Precisions 2 and 6 give DAY(2) TO SECOND(6), but DAY(2) TO HOUR.
    switch (node->GetLiteralType())
    {
    case PS_LITERAL_INTERVAL_YEAR: qualifier = "YEAR" + p; break;
    case PS_LITERAL_INTERVAL_YEAR_TO_MONTH: qualifier = "YEAR" + p + " TO MONTH"; break;
    case PS_LITERAL_INTERVAL_MONTH: qualifier = "MONTH" + p; break;
    case PS_LITERAL_INTERVAL_DAY: qualifier = "DAY" + p; break;
    case PS_LITERAL_INTERVAL_DAY_TO_HOUR: qualifier = "DAY" + p + " TO HOUR"; break;
    case PS_LITERAL_INTERVAL_DAY_TO_MINUTE: qualifier = "DAY" + p + " TO MINUTE"; break;
    case PS_LITERAL_INTERVAL_DAY_TO_SECOND: qualifier = "DAY" + p + " TO SECOND" + f; break;
    case PS_LITERAL_INTERVAL_HOUR: qualifier = "HOUR" + p; break;
    case PS_LITERAL_INTERVAL_HOUR_TO_MINUTE: qualifier = "HOUR" + p + " TO MINUTE"; break;
    case PS_LITERAL_INTERVAL_HOUR_TO_SECOND: qualifier = "HOUR" + p + " TO SECOND" + f; break;
    case PS_LITERAL_INTERVAL_MINUTE: qualifier = "MINUTE" + p; break;
    case PS_LITERAL_INTERVAL_MINUTE_TO_SECOND: qualifier = "MINUTE" + p + " TO SECOND" + f; break;
    case PS_LITERAL_INTERVAL_SECOND:
        // SECOND alone is the leading field and carries the fraction too, so both precisions share
        // one pair of parentheses: SECOND(2, 6).
        qualifier = "SECOND(" + Number(node->GetLeadingFieldPrecision()) + ", " +
                    Number(node->GetFractionalSecondsPrecision()) + PS_RPAREN_STR;
        break;
    default: SE_THROW_INVALID_OPR("GenerateIntervalLiteral", SOURCE);
    }
    // The stored text lost its quotes; inner quotes are doubled again so that
    // the text cannot end the literal early.
    orvex_wstring value = node->ToString();
    value.Replace(PS_SINGLEQUOTE_STR, PS_TWO_SINGLEQUOTE_STR);
    // The qualifier stands outside the quotes and tells how the quoted text is to be read, as in
    // INTERVAL '5 10' DAY(2) TO HOUR.
    return "INTERVAL '" + value + "' " + qualifier;
}

orvex_wstring PSSql92Generator::GenerateBetweenPredicate(NT* node)
{
    CheckKind(node, PS_NT_BETWEEN);
    PSParseNode* bounds = node->GetChild(2);
    // The bounds come as an AND node that serves here as a mere pair. Its shape is checked because
    // its children are taken out one by one below.
    if (bounds->GetDataType() != PS_DT_NON_TERMINAL || bounds->GetNonTerminalType() != PS_NT_AND ||
        bounds->GetChildCount() != 2)
    {
        PS_THROW_INVALID_PT();
    }
    orvex_wstring text = ChildText(node->GetChild(0));
    AddWord(text, PS_SPACE_STR);
    if (node->GetChild(1)->GetFlagValue() == PS_FLAG_NOT)
    {
        AddWordWithSpace(text, "NOT");
    }
    AddWordWithSpace(text, "BETWEEN");
    // The bounds are written singly and not by a visit to the AND node, since GenerateAnd would
    // put parentheses around the two: a BETWEEN (1 AND 5) is no valid predicate.
    AddWord(text, ChildText(bounds->GetChild(0)));
    AddWord(text, PS_SPACE_STR);
    AddWordWithSpace(text, "AND");
    AddWord(text, ChildText(bounds->GetChild(1)));
    return text;
}

orvex_wstring PSSql92Generator::GenerateInPredicate(NT* node)
{
    CheckKind(node, PS_NT_IN);
    orvex_wstring text = ChildText(node->GetChild(0));
    AddWord(text, PS_SPACE_STR);
    // Child 1 is a flag node that is read in every case; any value but PS_FLAG_NOT gives the plain
    // form.
    if (node->GetChild(1)->GetFlagValue() == PS_FLAG_NOT)
    {
        AddWordWithSpace(text, "NOT");
    }
    AddWordWithSpace(text, "IN");
    // No parentheses are added, because a value list brings its own from GenerateValueList.
    AddWord(text, ChildText(node->GetChild(2)));
    return text;
}

orvex_wstring PSSql92Generator::GenerateLikePredicate(NT* node)
{
    CheckKind(node, PS_NT_LIKE);
    orvex_wstring text = ChildText(node->GetChild(0));
    AddWord(text, PS_SPACE_STR);
    if (node->GetChild(1)->GetFlagValue() == PS_FLAG_NOT)
    {
        AddWordWithSpace(text, "NOT");
    }
    AddWordWithSpace(text, "LIKE");
    AddWord(text, ChildText(node->GetChild(2)));
    // The escape character is optional in two ways: the child may be missing or may be an absent
    // node. The count is tested first, so that child 3 is not asked for when there is none.
    if (node->GetChildCount() > 3 && !IsAbsent(node->GetChild(3)))
    {
        AddWord(text, PS_SPACE_STR);
        AddWordWithSpace(text, "ESCAPE");
        AddWord(text, ChildText(node->GetChild(3)));
    }
    return text;
}

orvex_wstring PSSql92Generator::GenerateNullPredicate(NT* node)
{
    CheckKind(node, PS_NT_NULL);
    orvex_wstring text = ChildText(node->GetChild(0));
    AddWord(text, PS_SPACE_STR);
    AddWordWithSpace(text, "IS");
    // Any flag other than PS_FLAG_IS is written as the negated form, so a new flag value would
    // turn up here as IS NOT NULL.
    AddWord(text, node->GetChild(1)->GetFlagValue() == PS_FLAG_IS ? "NULL" : "NOT NULL");
    return text;
}

orvex_wstring PSSql92Generator::GenerateExistsPredicate(NT* node)
{
    CheckKind(node, PS_NT_EXISTS);
    orvex_wstring text;
    AddWordWithSpace(text, "EXISTS");
    AddWord(text, ChildText(node->GetChild(0)));
    return text;
}

orvex_wstring PSSql92Generator::GenerateQuantifiedComparisonPredicate(NT* node)
{
    CheckKind(node, PS_NT_QUANTIFIED_COMPARISON_PREDICATE);
    PSParseNode* comparison = node->GetChild(0);
    // The comparison node holds both operands and the operator, while the quantifier, child 1 of
    // the outer node, belongs between the operator and the right operand, as in "a" > ALL (SELECT
    // ...). The comparison is therefore taken apart here, since a visit to it would write it in
    // one piece.
    orvex_wstring text = ChildText(comparison->GetChild(0));
    AddWord(text, PS_SPACE_STR);
    // The operator is the comparison node's own text, so one method serves whichever comparison it
    // is given.
    AddWordWithSpace(text, comparison->ToString());
    AddWordWithSpace(text, ChildText(node->GetChild(1)));
    AddWord(text, ChildText(comparison->GetChild(1)));
    return text;
}

void PSSql92Generator::AddWord(orvex_wstring& text, const orvex_wstring& word)
{
    text += word;
}

void PSSql92Generator::AddWordWithSpace(orvex_wstring& text, const orvex_wstring& word)
{
    text += word;
    // The space is added even behind an empty word, so callers test for an absent part before they
    // call this.
    text += orvex_wstring(PS_SPACE_STR);
}

} // namespace SQLEngine
} // namespace Orvex
