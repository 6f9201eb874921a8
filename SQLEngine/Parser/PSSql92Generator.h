/*
 * Rebuilds SQL text from a parse tree, with a virtual method for each construct that returns its
 * own piece as a string. A caller stores the root with SetRootNode and then asks for the
 * statement; the pieces are joined on the way back up. Protected helpers hold layouts and checks
 * that derived generators can reuse, while private ones take a node kind, and often a word, so
 * that similar constructs can share one body. The object's state is the root, the visitor and two
 * option flags.
 */
#pragma once

#include "SQLEngine/Parser/ISqlGenerator.h"
#include "SQLEngine/Parser/PSNonTerminalType.h"

namespace Orvex {
namespace SQLEngine {

// Names are enough here because these types appear just as pointers; a source file that looks
// inside a node needs its full definition.
class PSIdentifierParseNode;
class PSIntervalLiteralParseNode;
class PSLiteralParseNode;
class PSNonTerminalParseNode;
class PSParseNode;
class PSParseTreeSqlVisitor;

// Writes SQL-92 text, with the ODBC escapes for procedure calls and outer
// joins, from a parse tree. Children are written through the owned visitor,
// so a derived generator's replacements apply everywhere.
class PSSql92Generator : public ISqlGenerator
{
public:
    using Text = Support::orvex_wstring;
    using NT = PSNonTerminalParseNode;

    // Both parameters are bool, so swapping them still compiles: (true, false) and (false, true)
    // build differently configured generators.
    PSSql92Generator(bool firstOption, bool useLimitClause);
    // Defined out of line because the visitor is an incomplete type here, and deleting it needs
    // the full definition. The base destructor is virtual, so deletion through an ISqlGenerator
    // pointer also ends up here.
    ~PSSql92Generator() override;

    // A memberwise copy would leave two generators holding one visitor pointer, and both would
    // claim to own it.
    PSSql92Generator(const PSSql92Generator&) = delete;
    PSSql92Generator& operator=(const PSSql92Generator&) = delete;

    // Takes no node, so it depends on the root given to SetRootNode beforehand.
    Text GenerateSqlStatement() override;
    void SetRootNode(PSRootParseNode* root) override;

    virtual Text GenerateSqlFragment(PSParseNode* node);
    // Overloads the form without arguments. A derived class that overrides just one of the two
    // hides the other from calls made through the derived type, unless it adds a using
    // declaration.
    virtual Text GenerateSqlStatement(PSParseNode* statement);

    virtual Text GenerateSelectStmt(NT* node);
    virtual Text GenerateSelectLimit(NT* node);
    virtual Text GenerateSelectList(NT* node);
    virtual Text GenerateTableRefList(NT* node);
    virtual Text GenerateWhereClause(NT* node);
    virtual Text GenerateGroupByClause(NT* node);
    virtual Text GenerateHavingClause(NT* node);
    virtual Text GenerateOrderByClause(NT* node);

    virtual Text GenerateEqualsOp(NT* node);
    virtual Text GenerateNotEqualsOp(NT* node);
    virtual Text GenerateGreaterThanOp(NT* node);
    virtual Text GenerateGreaterThanOrEqualsOp(NT* node);
    virtual Text GenerateLessThanOp(NT* node);
    virtual Text GenerateLessThanOrEqualsOp(NT* node);
    virtual Text GenerateNot(NT* node);
    virtual Text GenerateBetweenPredicate(NT* node);
    virtual Text GenerateExistsPredicate(NT* node);
    virtual Text GenerateInPredicate(NT* node);
    virtual Text GenerateLikePredicate(NT* node);
    virtual Text GenerateNullPredicate(NT* node);
    virtual Text GenerateQuantifiedComparisonPredicate(NT* node);
    virtual Text GenerateValueList(NT* node);
    // AND binds tighter than OR, so grouping has to survive in the text: with a true and b and c
    // false, (a OR b) AND c is false, but a OR b AND c is true.
    virtual Text GenerateAnd(NT* node);
    virtual Text GenerateOr(NT* node);

    virtual Text GenerateCrossJoin(NT* node);
    virtual Text GenerateFullOuterJoin(NT* node);
    virtual Text GenerateInnerJoin(NT* node);
    virtual Text GenerateLeftOuterJoin(NT* node);
    virtual Text GenerateRightOuterJoin(NT* node);
    virtual Text GenerateOuterJoinEscapeSequence(NT* node);
    virtual Text GenerateExcept(NT* node);
    virtual Text GenerateExceptAll(NT* node);
    virtual Text GenerateUnion(NT* node);
    virtual Text GenerateUnionAll(NT* node);

    virtual Text GenerateAvg(NT* node);
    virtual Text GenerateCount(NT* node);
    virtual Text GenerateMax(NT* node);
    virtual Text GenerateMin(NT* node);
    virtual Text GenerateStdDev(NT* node);
    virtual Text GenerateStdDevPop(NT* node);
    virtual Text GenerateSum(NT* node);
    virtual Text GenerateVariance(NT* node);
    virtual Text GenerateVariancePop(NT* node);

    virtual Text GenerateColumnReference(NT* node);
    virtual Text GenerateDerivedColumn(NT* node);
    virtual Text GenerateTableReference(NT* node);
    virtual Text GenerateTableName(NT* node);
    virtual Text GenerateSortSpecificationList(NT* node);
    virtual Text GenerateSortSpecification(NT* node);
    virtual Text GenerateGroupingColumnList(NT* node);

    virtual Text GenerateScalarFn(NT* node);
    virtual Text GenerateCastScalarFn(NT* node);
    virtual Text GenerateConvertScalarFn(NT* node);
    virtual Text GenerateParameterList(NT* node);
    virtual Text GenerateRowValueConstructor(NT* node);
    virtual Text GenerateSetQuantifier(NT* node);
    virtual Text GenerateProcedureCall(NT* node);
    virtual Text GenerateProcedureName(NT* node);
    virtual Text GenerateProcedureParamList(NT* node);

    virtual Text GenerateBinaryMinus(NT* node);
    virtual Text GenerateBinaryPlus(NT* node);
    virtual Text GenerateConcat(NT* node);
    virtual Text GenerateDivision(NT* node);
    virtual Text GenerateMultiplication(NT* node);
    // SQL reads two adjacent hyphens as the start of a comment, so an override must keep a minus
    // apart from an operand that itself starts with one.
    virtual Text GenerateUnaryMinus(NT* node);
    virtual Text GenerateUnaryPlus(NT* node);

    virtual Text GenerateIdentifier(PSIdentifierParseNode* node);
    virtual Text GenerateArithmeticLiteral(PSLiteralParseNode* node);
    virtual Text GenerateCharacterLiteral(PSLiteralParseNode* node);
    virtual Text GenerateCoalesce(NT* node);
    virtual Text GenerateDataTypeLiteral(PSLiteralParseNode* node);
    virtual Text GenerateDateLiteral(NT* node);
    virtual Text GenerateIntervalLiteral(PSIntervalLiteralParseNode* node);
    virtual Text GenerateNullIf(NT* node);
    virtual Text GenerateNullLiteral(PSLiteralParseNode* node);
    virtual Text GenerateTimeLiteral(NT* node);
    virtual Text GenerateTimestampLiteral(NT* node);
    virtual Text GenerateSearchedCase(NT* node);
    virtual Text GenerateSimpleCase(NT* node);

protected:
    // The text of any child, written through the visitor.
    Text ChildText(PSParseNode* child);
    // The function name of a PS_NT_SCALAR_FN node, refused unless it is a
    // plain word: the name is written unquoted, so anything else could
    // change the statement.
    static const Text& ScalarFnName(NT* node, const char* sourcePath);
    // The name of a call written as name and arguments, refused as well when
    // the call would read back through a keyword's production as another one.
    static const Text& CallName(NT* node, const char* sourcePath);

    Text ProcessList(NT* list);
    Text ProcessQualifiedJoin(NT* node);
    Text ProcessQualifiedName(NT* node);
    Text ProcessUnary(PSParseNode* node, const Text& op);
    Text ProcessBinary(PSParseNode* node, const Text& op);
    Text ProcessSetFunction(NT* node);
    // Both helpers work on the caller's text in place through a non-const reference, and being
    // static they depend on no generator option.
    static void AddWord(Text& text, const Text& word);
    static void AddWordWithSpace(Text& text, const Text& word);

private:
    // The parenthesize flag matters where the tree groups to the right: 10 - (5 - 2) is 7, but
    // written bare it reads back as (10 - 5) - 2, which is 3.
    Text ProcessBinaryOfKind(NT* node, PSNonTerminalType kind, const char* op, bool parenthesize);
    Text ProcessSetFunctionOfKind(NT* node, PSNonTerminalType kind);
    Text ProcessDatetimeLiteral(NT* node, PSNonTerminalType kind, const char* word);
    Text ProcessClause(NT* node, PSNonTerminalType kind, const char* word);
    // Two kinds are passed because CASE x WHEN 1 and CASE WHEN x = 1 use different node kinds
    // around the same WHEN and THEN layout. They share a type, so swapped arguments still compile.
    Text ProcessWhenClauses(NT* whenList, PSNonTerminalType listKind, PSNonTerminalType clauseKind, PSParseNode* elseClause);
    Text SortedSelectText(NT* node);
    Text RightJoinOperandText(PSParseNode* operand);
    static bool IsSetOperation(PSParseNode* node);
    Text SetOperationText(NT* node, bool statementLevel);
    Text ProcessSetOperation(NT* node, PSNonTerminalType kind, const char* word, bool statementLevel);
    // The flag is passed down because the two spellings stand in different places: TOP follows
    // SELECT, while LIMIT comes at the end of the query.
    Text SelectText(NT* node, bool limitAsTop);
    Text SelectLimitText(NT* node, bool asTop);

    PSRootParseNode* m_rootNode;
    PSParseTreeSqlVisitor* m_visitor;
    bool m_firstOption;
    bool m_useLimitClause;
};

} // namespace SQLEngine
} // namespace Orvex
