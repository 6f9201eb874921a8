/*
 * Turns one parse node of a value expression into a tree node and leaves it in m_result. The Visit
 * methods choose a Build method by the kind of node. CASE forms, column references, scalar
 * functions and subqueries go to builders of their own, and operands to a new builder of this
 * class, all on the same scope, so the recursion follows the parse tree. Parameters are also
 * registered with the data engine context, which is where two builds of the same marker meet. A
 * kind that no switch lists raises an invalid parse tree error.
 */
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/AEScalarFnBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AERelationalExprBuilder.h"
#include "SQLEngine/AEBuilder/Value/AECaseExprBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEColumnBuilder.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"
#include "SQLEngine/AETree/Value/AEDefault.h"
#include "SQLEngine/AETree/Value/AEDivide.h"
#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEMultiply.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AESubtract.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "AEBuilder/Value/AEValueExprBuilder";
// A parameter with this number is not looked up as a repeat of an earlier one, so several of them
// can stand in a statement without sharing metadata.
constexpr std::uint16_t STATIC_DEFAULT_NUMBER = 65535;


// Accepts a null pointer as well as a node of null type, so callers can test a child in one step
// before they use it.
bool IsAbsent(PSParseNode* node)
{
    return nullptr == node || PS_DT_NULL == node->GetDataType();
}

} // namespace

AEValueExprBuilder::AEValueExprBuilder(AEQueryScope* scope) : m_scope(scope)
{
    if (nullptr == m_scope)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

DSIExtDataEngineContext* AEValueExprBuilder::GetContext() const
{
    return m_scope->GetDataEngine()->GetContext().Get();
}

void AEValueExprBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    switch (node->GetNonTerminalType())
    {
        case PS_NT_AVG: BuildAggrFunction(SE_FUNCT_AVG, node); break;
        case PS_NT_MAX: BuildAggrFunction(SE_FUNCT_MAX, node); break;
        case PS_NT_MIN: BuildAggrFunction(SE_FUNCT_MIN, node); break;
        case PS_NT_STDDEV: BuildAggrFunction(SE_FUNCT_STDDEV, node); break;
        case PS_NT_STDDEV_POP: BuildAggrFunction(SE_FUNCT_STDDEV_POP, node); break;
        case PS_NT_SUM: BuildAggrFunction(SE_FUNCT_SUM, node); break;
        case PS_NT_VAR: BuildAggrFunction(SE_FUNCT_VAR, node); break;
        case PS_NT_VAR_POP: BuildAggrFunction(SE_FUNCT_VAR_POP, node); break;
        case PS_NT_COUNT:
        {
            // COUNT(*) has a single identifier child with the text "*", while COUNT(x) has a set
            // quantifier and an argument. The count is tested first because child 0 may not exist,
            // and the data type before the text so that only an identifier can pass as the star.
            PSParseNode* first = node->GetChildCount() > 0 ? node->GetChild(0) : nullptr;
            const bool isStar = nullptr != first && PS_DT_IDENTIFIER == first->GetDataType()
                && first->ToString() == Support::orvex_wstring(L"*");
            BuildAggrFunction(isStar ? SE_FUNCT_COUNT_STAR : SE_FUNCT_COUNT, node);
            break;
        }
        case PS_NT_BINARY_MINUS_SIGN:
        case PS_NT_BINARY_PLUS_SIGN:
        case PS_NT_CONCAT_SIGN:
        case PS_NT_DIVISION_SIGN:
        case PS_NT_MULTIPLICATION_SIGN: BuildBinaryArithmetic(node); break;
        // AECaseExprBuilder switches over the same four types again, so a type added here must be
        // added there too or it ends in an invalid parse tree error.
        case PS_NT_COALESCE:
        case PS_NT_NULLIF:
        case PS_NT_SEARCHED_CASE:
        case PS_NT_SIMPLE_CASE:
        {
            AECaseExprBuilder builder(m_scope);
            m_result = builder.Build(node);
            break;
        }
        case PS_NT_COLUMN_REFERENCE:
        {
            AEColumnBuilder builder(m_scope);
            m_result = builder.Build(node);
            break;
        }
        case PS_NT_SCALAR_FN:
        {
            AEScalarFnBuilder builder(m_scope);
            m_result = builder.Build(node);
            break;
        }
        // A relational node where a value is expected is a subquery used as a value. Joins, set
        // operations and plain table names take the same path as a SELECT.
        case PS_NT_CROSS_JOIN:
        case PS_NT_EXCEPT:
        case PS_NT_EXCEPT_ALL:
        case PS_NT_FULL_OUTER_JOIN:
        case PS_NT_INNER_JOIN:
        case PS_NT_LEFT_OUTER_JOIN:
        case PS_NT_SELECT_STATEMENT:
        case PS_NT_SORTED_SELECT_STATEMENT:
        case PS_NT_TABLE_NAME:
        case PS_NT_TABLE_VALUE_LIST:
        case PS_NT_UNION:
        case PS_NT_UNION_ALL: BuildValueSubQuery(node); break;
        // The literal type comes from the enclosing node and is passed along, because only the
        // text is read from the child.
        case PS_NT_DATE_LITERAL: BuildDatetimeOrGUIDLiteral(node, PS_LITERAL_DATE); break;
        case PS_NT_GUID_LITERAL: BuildDatetimeOrGUIDLiteral(node, PS_LITERAL_GUID); break;
        case PS_NT_TIME_LITERAL: BuildDatetimeOrGUIDLiteral(node, PS_LITERAL_TIME); break;
        case PS_NT_TIMESTAMP_LITERAL: BuildDatetimeOrGUIDLiteral(node, PS_LITERAL_TIMESTAMP); break;
        case PS_NT_UNARY_MINUS_SIGN: BuildUnaryMinusSign(node); break;
        case PS_NT_UNARY_PLUS_SIGN: BuildUnaryPlusSign(node); break;
        default: SE_THROW_INVALID_PT(SOURCE_PATH);
    }
}

void AEValueExprBuilder::VisitFlagParseNode(PSFlagParseNode* node)
{
    switch (node->GetFlagValue())
    {
        case PS_FLAG_DEFAULT: BuildDefault(node); break;
        case PS_FLAG_NULL: BuildNull(node); break;
        default: SE_THROW_INVALID_PT(SOURCE_PATH);
    }
}

void AEValueExprBuilder::VisitIdentifierParseNode(PSIdentifierParseNode* node)
{
    BuildIdentifier(node);
}

void AEValueExprBuilder::VisitParameterParseNode(PSParameterParseNode* node)
{
    BuildParameter(node);
}

void AEValueExprBuilder::VisitLiteralParseNode(PSLiteralParseNode* node)
{
    BuildLiteral(node);
}

void AEValueExprBuilder::VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* node)
{
    BuildIntervalLiteral(node);
}

void AEValueExprBuilder::BuildParameter(PSParameterParseNode* node)
{
    DSIExtDataEngineContext* context = GetContext();
    const std::uint16_t number = node->GetIndex();
    // A new node is made even for a repeated marker, since each place in the tree needs its own.
    // Building marker 3 twice gives two nodes with number 3, of which just the first is
    // registered.
    Support::SharedPtr<AEParameter> parameter(new AEParameter(number, node->IsDefaultValue(), context));
    // A marker built a second time (NULLIF, COALESCE and BETWEEN build one operand twice) is the same
    // parameter: the first node of its number is the registered one.
    AEParameter* first = STATIC_DEFAULT_NUMBER == number ? nullptr : context->FindParameter(number);
    // Empty for the first node of a number and for each static default, and these are registered.
    // The context receives the raw pointer, while ownership stays with the shared pointer that
    // becomes m_result.
    if (nullptr == first)
    {
        context->AddParameter(parameter.Get());
    }
    else
    {
        // The first copy already stands in its tree; a later copy may stand where no type can be
        // found (the THEN of a searched CASE), and both must describe one marker alike.
        parameter->SetMetadata(new Support::SqlTypeMetadata(*first->GetMetadata()));
    }
    m_result = parameter;
}

void AEValueExprBuilder::BuildLiteral(PSLiteralParseNode* node)
{
    if (node->GetChildCount() != 0)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    // NULL can arrive as a literal or as a flag node. Both end as an AENull, so later code has one
    // form to deal with.
    if (PS_LITERAL_NULL == node->GetLiteralType())
    {
        m_result = Support::SharedPtr<AEValueExpr>(new AENull());
        return;
    }
    // The last argument is true because the text is the whole value. BuildSignOperand passes false
    // for a literal that has a sign in front of it.
    m_result = Support::SharedPtr<AEValueExpr>(new AELiteral(node->GetLiteralType(), node->ToString(),
        GetContext()->IsDriverUnicode(), m_scope->AreLiteralsDoubles(), true));
}

void AEValueExprBuilder::BuildNull(PSFlagParseNode* node)
{
    if (node->GetChildCount() != 0)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    m_result = Support::SharedPtr<AEValueExpr>(new AENull());
}

void AEValueExprBuilder::BuildDefault(PSFlagParseNode* node)
{
    if (node->GetChildCount() != 0)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    m_result = Support::SharedPtr<AEValueExpr>(new AEDefault());
}

// The single child holds the text between the quotes or braces of the literal, and it goes into
// the node unparsed; the type argument alone separates a date from a time, timestamp or GUID here.
void AEValueExprBuilder::BuildDatetimeOrGUIDLiteral(PSNonTerminalParseNode* node, PSLiteralType type)
{
    if (node->GetChildCount() != 1 || IsAbsent(node->GetChild(0)))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    m_result = Support::SharedPtr<AEValueExpr>(new AELiteral(
        type, node->GetChild(0)->ToString(), GetContext()->IsDriverUnicode(), m_scope->AreLiteralsDoubles(), true));
}

void AEValueExprBuilder::BuildIntervalLiteral(PSIntervalLiteralParseNode* node)
{
    if (node->GetChildCount() != 0)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    m_result = Support::SharedPtr<AEValueExpr>(new AEIntervalLiteral(node->GetLiteralType(), node->ToString(),
        node->GetLeadingFieldPrecision(), node->GetFractionalSecondsPrecision()));
}

void AEValueExprBuilder::BuildBinaryArithmetic(PSNonTerminalParseNode* node)
{
    if (node->GetChildCount() != 2 || IsAbsent(node->GetChild(0)) || IsAbsent(node->GetChild(1)))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    // The left operand is built first, so parameters new to the context are registered in the
    // order in which they are written: in ? + ? the left one comes before the right.
    Support::SharedPtr<AEValueExpr> left = AEValueExprBuilder(m_scope).Build(node->GetChild(0));
    Support::SharedPtr<AEValueExpr> right = AEValueExprBuilder(m_scope).Build(node->GetChild(1));
    ICoercionHandler* handler = GetContext()->GetCustomBehaviorProvider()->GetCoercionHandler();
    switch (node->GetNonTerminalType())
    {
        case PS_NT_BINARY_MINUS_SIGN:
            m_result = Support::SharedPtr<AEValueExpr>(new AESubtract(handler, left, right));
            break;
        // Plus and concatenation share one node class and get the same arguments, so the tree does
        // not record which sign was written. Code that must tell them apart has to go by the
        // operands.
        case PS_NT_BINARY_PLUS_SIGN:
        case PS_NT_CONCAT_SIGN: m_result = Support::SharedPtr<AEValueExpr>(new AEAdd(handler, left, right)); break;
        case PS_NT_DIVISION_SIGN:
            m_result = Support::SharedPtr<AEValueExpr>(new AEDivide(handler, left, right));
            break;
        case PS_NT_MULTIPLICATION_SIGN:
            m_result = Support::SharedPtr<AEValueExpr>(new AEMultiply(handler, left, right));
            break;
        default: SE_THROW_INVALID_PT(SOURCE_PATH);
    }
}

// An identifier that reaches this builder directly becomes a character literal holding its text;
// no column is looked up. Columns come in as PS_NT_COLUMN_REFERENCE nodes and go to
// AEColumnBuilder, whose own identifier visit does resolve a name.
void AEValueExprBuilder::BuildIdentifier(PSIdentifierParseNode* node)
{
    if (node->GetChildCount() != 0)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    m_result = Support::SharedPtr<AEValueExpr>(new AELiteral(PS_LITERAL_CHARSTR, node->ToString(),
        GetContext()->IsDriverUnicode(), m_scope->AreLiteralsDoubles(), true));
}

// Shared by both signs. In -9223372036854775808 the literal's text is 9223372036854775808, one
// more than the largest signed 64-bit value, so the literal has to be built here with the flag set
// to false and not by BuildLiteral, which passes true.
Support::SharedPtr<AEValueExpr> AEValueExprBuilder::BuildSignOperand(PSNonTerminalParseNode* node)
{
    if (node->GetChildCount() != 1 || IsAbsent(node->GetChild(0)))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    PSParseNode* child = node->GetChild(0);
    if (PS_DT_LITERAL == child->GetDataType())
    {
        // The sign is not part of the text, so the range tests must allow the signed limits.
        return Support::SharedPtr<AEValueExpr>(new AELiteral(child->GetLiteralType(), child->ToString(),
            GetContext()->IsDriverUnicode(), m_scope->AreLiteralsDoubles(), false));
    }
    // Anything but a literal takes the normal path. In - -5 the operand is itself a minus node,
    // and the inner call then builds the 5 as a signed literal.
    return AEValueExprBuilder(m_scope).Build(child);
}

// A plus sign leaves no node behind: +5 becomes just the literal 5, though built with the flag for
// signed text.
void AEValueExprBuilder::BuildUnaryPlusSign(PSNonTerminalParseNode* node)
{
    m_result = BuildSignOperand(node);
}

void AEValueExprBuilder::BuildUnaryMinusSign(PSNonTerminalParseNode* node)
{
    m_result = Support::SharedPtr<AEValueExpr>(new AENegate(BuildSignOperand(node)));
}

// Reads child 0 of an aggregate. SUM(x) and SUM(ALL x) both give ALL, so the tree does not show
// whether ALL was written. The caller must have checked the child count, and the function ID has
// no influence on the result.
SESetQuantifier AEValueExprBuilder::GetSetQuantifier(SEAggrFunctionID, PSNonTerminalParseNode* node)
{
    PSParseNode* quantifier = node->GetChild(0);
    if (IsAbsent(quantifier))
    {
        return SE_SET_QUANTIFIER_ALL;
    }
    if (PS_DT_FLAG == quantifier->GetDataType())
    {
        switch (quantifier->GetFlagValue())
        {
            case PS_FLAG_DISTINCT: return SE_SET_QUANTIFIER_DISTINCT;
            case PS_FLAG_ALL: return SE_SET_QUANTIFIER_ALL;
            // Leaves the switch so that a foreign flag reaches the same throw as a child that is
            // no flag at all.
            default: break;
        }
    }
    SE_THROW_INVALID_PT(SOURCE_PATH);
}

// COUNT(*) is settled first because it has one child and no argument to check. The other functions
// need exactly two children, the set quantifier and the argument, even when no quantifier was
// written.
void AEValueExprBuilder::BuildAggrFunction(SEAggrFunctionID id, PSNonTerminalParseNode* node)
{
    if (SE_FUNCT_COUNT_STAR == id)
    {
        if (node->GetChildCount() != 1)
        {
            SE_THROW_INVALID_PT(SOURCE_PATH);
        }
        m_result = Support::SharedPtr<AEValueExpr>(new AECountStarAggrFunction());
        return;
    }
    if (node->GetChildCount() != 2)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    const SESetQuantifier quantifier = GetSetQuantifier(id, node);
    Support::SharedPtr<AEValueExpr> argument = AEValueExprBuilder(m_scope).Build(node->GetChild(1));
    if (!argument)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // Refuses SUM(MAX(x)) and also a subquery inside the argument. The search runs on the bare
    // argument, before the aggregate is wrapped around it, since otherwise it would meet the new
    // aggregate itself.
    if (AESemantics::FindSetFnsAndSubQueries(argument.Get()))
    {
        throw SESqlErrorException(SESqlError(NestedAggrFunctionNotAllowed));
    }
    AESemantics::CheckAggrFnColRefs(argument.Get(), m_scope);
    m_result = Support::SharedPtr<AEValueExpr>(new AEAggrFunction(id, quantifier, argument));
}

void AEValueExprBuilder::BuildValueSubQuery(PSNonTerminalParseNode* node)
{
    AERelationalExprBuilder builder(m_scope, true);
    Support::AutoPtr<AERelationalExpr> subquery = builder.Build(node);
    // Whether the subquery refers to an outer scope is known only once it has been built, so the
    // builder is asked after Build and must live until then.
    Support::SharedPtr<AEValueExpr> value(new AEValueSubQuery(std::move(subquery), builder.IsQueryCorrelated()));
    m_result = value;
    // A subquery used as a value may give one column only, so (SELECT a, b FROM t) is refused. The
    // check takes the finished value node, which is why it comes last; when it throws, the caller
    // gets no result.
    AESemantics::RejectSQWithMultiExprs(value.Get());
}

} // namespace SQLEngine
} // namespace Orvex
