/*
 * Gives a dynamic parameter marker its SQL type from its place in the tree, the first time
 * GetMetadata is called. InitializeMetadata first tries places with a declared target: function
 * arguments, procedure arguments, INSERT values and TOP. Otherwise it searches the marker's
 * siblings, climbing through parents where needed, and falls back to SQL_INTEGER. That search asks
 * other nodes for their types and can come back to the same marker, which m_isSettling stops. The
 * marker must be attached to its parent before its type is requested. The input value is held
 * apart from the type, as a pointer and a length.
 */
#include "SQLEngine/AETree/Value/AEParameter.h"

#include "DSI/DSIConnPropertyKey.h"
#include "SQLEngine/AETree/AEInvalidAetException.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEListScanScope.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtDataEnginePropertyKey.h"
#include "SQLEngine/DSIExt/DSIExtParameterMetadata.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <algorithm>

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* PARAMETER_SOURCE_PATH = "AETree/Value/AEParameter";
constexpr DSI::DSIConnPropertyKey MAX_BINARY_LITERAL_LEN = DSI::DSIConnPropertyKey(65);
constexpr DSI::DSIConnPropertyKey MAX_CHAR_LITERAL_LEN = DSI::DSIConnPropertyKey(67);
constexpr DSIExtDataEnginePropertyKey WIDEN_PARAMETER_LENGTHS = DSIExtDataEnginePropertyKey(11);

// Takes the line from the caller, so the error names the check that failed and not this helper.
[[noreturn]] void ThrowInvalidAet(int line)
{
    throw AEInvalidAetException(AE_EK_INVALID_AET, SEErrorPlace(PARAMETER_SOURCE_PATH, line));
}

[[noreturn]] void ThrowLogicError(int line)
{
    throw SELogicErrorException(SE_EK_LOGIC_ERROR, SEErrorPlace(PARAMETER_SOURCE_PATH, line));
}

// Clears the settling mark however the search ends, so a failed search can be run again.
class SettlingMark
{
public:
    explicit SettlingMark(bool& mark) : m_mark(mark) { m_mark = true; }
    ~SettlingMark() { m_mark = false; }
    // A copy would clear the mark when destroyed, while the search was still running.
    SettlingMark(const SettlingMark&) = delete;
    SettlingMark& operator=(const SettlingMark&) = delete;

private:
    bool& m_mark;
};

} // namespace

AEParameter::AEParameter(std::uint16_t number, bool useDefaultValue, DSIExtDataEngineContext* context)
    : m_number(number), m_useDefaultValue(useDefaultValue)
{
    // Parameter numbers start at 1. The context is tested here because the properties below are
    // read through it.
    if (0 == number || (IsStaticDefault() && !useDefaultValue) || !context)
    {
        SE_THROW_INVALID_ARG(PARAMETER_SOURCE_PATH);
    }
    SetOwnDynamicParameterFlag(true);
    m_defaultBinaryLength = context->GetProperty(MAX_BINARY_LITERAL_LEN)->GetUInt32Value();
    m_defaultCharLength = context->GetProperty(MAX_CHAR_LITERAL_LEN)->GetUInt32Value();
    GetColumnMetadata()->m_collatingCoercibility = 0;
    const Support::orvex_wstring* widen = context->GetProperty(WIDEN_PARAMETER_LENGTHS)->GetWStringValue();
    // Only the exact text "Y" turns the default lengths on; a null string counts as off.
    m_applyDefaultLengths = widen && Support::orvex_wstring(L"Y") == *widen;
}

// The settling mark is not copied, as it belongs to a search running on the original. The input
// data is copied as a pointer, so both nodes refer to the same buffer.
AEParameter::AEParameter(const AEParameter& other)
    : AETerminalExprT<AEValueExpr>(other),
      m_parameterType(other.m_parameterType),
      m_inputData(other.m_inputData),
      m_outputData(other.m_outputData),
      m_number(other.m_number),
      m_inputLength(other.m_inputLength),
      m_defaultCharLength(other.m_defaultCharLength),
      m_defaultBinaryLength(other.m_defaultBinaryLength),
      m_nullable(other.m_nullable),
      m_hasDefaultValue(other.m_hasDefaultValue),
      m_useDefaultValue(other.m_useDefaultValue),
      m_valueVaries(other.m_valueVaries),
      m_applyDefaultLengths(other.m_applyDefaultLengths)
{
}

void AEParameter::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitParameter(this);
}

AENode* AEParameter::Clone() const
{
    return new AEParameter(*this);
}

AENodeType AEParameter::GetNodeType() const
{
    return AE_NT_PARAMETER;
}

Support::orvex_wstring AEParameter::GetLogString() const
{
    return Support::orvex_wstring(L"AEParameter");
}

bool AEParameter::IsEqual(const AENode* other) const
{
    if (!other || AE_NT_PARAMETER != other->GetNodeType())
    {
        return false;
    }
    const AEParameter* parameter = other->GetAsValueExpr()->GetAsParameter();
    // Markers are equal by number and direction, whatever their values. Typing a procedure
    // argument can change the direction, so the answer may differ before and after the type is
    // settled.
    return parameter->m_number == m_number && parameter->m_parameterType == m_parameterType;
}

// Returns null only when called again while this marker's own search is running. Code that asks an
// element for its type during a search has to accept null, as GetListSiblingMetadata does.
Support::SqlTypeMetadata* AEParameter::GetMetadata()
{
    if (!HasMetadata())
    {
        if (m_isSettling)
        {
            return nullptr;
        }
        SettlingMark mark(m_isSettling);
        InitializeMetadata();
    }
    return AEValueExpr::GetMetadata();
}

// Throws instead of answering when m_valueVaries is set, as does GetInputData.
bool AEParameter::UseDefaultValue() const
{
    if (m_valueVaries)
    {
        throw SESqlErrorException(SESqlError(CannotQueryParameterValueDuringPassdown));
    }
    return m_useDefaultValue;
}

const void* AEParameter::GetInputData(unsigned int& length) const
{
    if (m_valueVaries)
    {
        throw SESqlErrorException(SESqlError(CannotQueryParameterValueDuringPassdown));
    }
    length = m_inputLength;
    return m_inputData;
}

// Keeps the pointer without copying the bytes, so the buffer has to stay alive as long as the
// value may be read.
void AEParameter::SetInputData(const void* data, unsigned int length)
{
    m_inputData = data;
    m_inputLength = length;
}

// Takes ownership of the pointer, so the caller must not free it.
void AEParameter::SetMetadata(Support::SqlTypeMetadata* metadata)
{
    if (!metadata)
    {
        SE_THROW_INVALID_ARG(PARAMETER_SOURCE_PATH);
    }
    // The type already held must not be wrapped in a second AutoPtr, which would give it two
    // owners. Passing it in again is still useful after changing it in place, because the column
    // length below is refreshed.
    if (!HasMetadata() || AEValueExpr::GetMetadata() != metadata)
    {
        AEValueExpr::SetMetadata(Support::AutoPtr<Support::SqlTypeMetadata>(metadata));
    }
    GetColumnMetadata()->m_columnLength = static_cast<std::uint32_t>(metadata->GetLengthOrIntervalPrecision());
}

void AEParameter::InitializeMetadata()
{
    AENode* parent = GetParent();
    if (!parent)
    {
        ThrowInvalidAet(__LINE__);
    }
    // These cases must come before the sibling search. In f(?, 'abc') that search would give the
    // marker the string's type instead of the one the function expects for its first argument.
    if (AE_NT_VALUE_LIST == parent->GetNodeType() && parent->GetParent())
    {
        AENode* grandparent = parent->GetParent();
        if (AE_NT_SCALAR_FN == grandparent->GetNodeType())
        {
            InitializeScalarFnArgument(grandparent);
            return;
        }
        if (AE_NT_PROCEDURE == grandparent->GetNodeType())
        {
            InitializeProcedureArgument(grandparent);
            return;
        }
        // Only a row directly under an INSERT has target columns; a row elsewhere goes on to the
        // sibling search.
        if (AE_NT_TABLE_CONSTRUCTOR == grandparent->GetNodeType() && grandparent->GetParent() &&
            AE_NT_INSERT == grandparent->GetParent()->GetNodeType())
        {
            InitializeInsertParameter(parent, grandparent->GetParent());
            return;
        }
    }
    // A row count is an unsigned BIGINT and a percentage a DOUBLE. The sibling search answers null
    // for TOP, which would leave the marker with the SQL_INTEGER fallback.
    if (AE_NT_TOP == parent->GetNodeType())
    {
        const bool isPercent = parent->GetAsRelationalExpr()->GetAsTop()->IsPercent();
        AEValueExpr::SetMetadata(Support::AutoPtr<Support::SqlTypeMetadata>(
            Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
                isPercent ? SQL_DOUBLE : SQL_BIGINT, true, Support::TDW_BUFFER_OWNED)));
        return;
    }
    Support::SqlTypeMetadata* found = GetSiblingMetadata(parent, this);
    if (found)
    {
        AdoptSiblingMetadata(*found);
        return;
    }
    // Reached when nothing nearby has a type, as in ? = ?, where both markers become signed
    // integers.
    AEValueExpr::SetMetadata(Support::AutoPtr<Support::SqlTypeMetadata>(
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            SQL_INTEGER, false, Support::TDW_BUFFER_OWNED)));
}

// Looks for a type around `node`, where `from` is the neighbour the search arrived from and must
// not be asked again. Null means that no type was found; a node type not listed here is treated as
// an invalid tree and throws. The result still belongs to the node it came from.
Support::SqlTypeMetadata* AEParameter::GetSiblingMetadata(AENode* node, AENode* from)
{
    switch (node->GetNodeType())
    {
        case AE_NT_COMPARISON:
        case AE_NT_IN_PREDICATE:
        case AE_NT_LIKE_PREDICATE:
        case AE_NT_ADD:
        case AE_NT_DIVIDE:
        case AE_NT_MULTIPLY:
        case AE_NT_SUBTRACT:
            return GetOperandSiblingMetadata(node, from);
        case AE_NT_NEGATE:
        case AE_NT_RENAME:
            // The negation passes itself on as `from`: in -? = col the comparison then sees its
            // left side as the origin and answers with the type of col.
            return node->GetParent() ? GetSiblingMetadata(node->GetParent(), node) : nullptr;
        case AE_NT_VALUE_LIST:
            return GetListSiblingMetadata(node, from);
        case AE_NT_SIMPLE_CASE:
            // The slot the search came up through decides, so a negated ELSE marker is still an ELSE.
            if (3 == node->GetChildCount() && node->GetChild(2) == from)
            {
                // The ELSE is not an element of the WHEN list, so no clause is skipped as the
                // origin.
                return GetSiblingMetadata(node->GetChild(1), from);
            }
            // Coming from the case operand, the type is that of the values it is compared with.
            return node->GetAsValueExpr()->GetAsSimpleCase()->GetWhenClauseMetadata();
        case AE_NT_SIMPLE_WHEN_CLAUSE:
            return GetWhenClauseSiblingMetadata(node, from);
        case AE_NT_SET_CLAUSE:
            // In SET col = ? the marker takes the type of the assignment's left side.
            return node->GetChild(0)->GetAsValueExpr()->GetMetadata();
        case AE_NT_SUB_QUERY:
        case AE_NT_TOP:
        case AE_NT_TOP_N_SORT:
            return nullptr;
        default:
            ThrowInvalidAet(__LINE__);
    }
}

Support::SqlTypeMetadata* AEParameter::GetOperandSiblingMetadata(AENode* node, AENode* from)
{
    AENode* other = node->GetChild(0) == from ? node->GetChild(1) : node->GetChild(0);
    // Two markers can't type each other: asking the other one would lead straight back here.
    if (!other || AEUtils::IsDynamicParameter(other))
    {
        return nullptr;
    }
    if (AE_NT_VALUE_LIST == other->GetNodeType())
    {
        // For ? IN (1, 2) the list is searched with this predicate as `from`. The list search sees
        // that its parent is the origin and does not climb back up, which would otherwise go round
        // in circles.
        return GetSiblingMetadata(other, node);
    }
    return other->GetAsValueExpr()->GetMetadata();
}

Support::SqlTypeMetadata* AEParameter::GetListSiblingMetadata(AENode* list, AENode* from)
{
    AENode* parent = list->GetParent();
    const int parentType = parent ? static_cast<int>(parent->GetNodeType()) : -1;
    // A select, grouping or aggregation list does not type its items from each other.
    if (AE_NT_AGGREGATE != parentType && AE_NT_PROJECT != parentType && AE_NT_SELECT != parentType)
    {
        std::vector<unsigned int> scratch;
        for (unsigned int i : AEListScanScope::GetCandidatePositions(list, scratch))
        {
            AENode* element = list->GetChild(i);
            // A bare marker is never among the candidates, but a WHEN clause reached from one of
            // its own parts is, and asking it would lead back to the marker.
            if (element == from)
            {
                continue;
            }
            // An element that answers nothing (it leads back to a marker being settled) is passed over.
            if (Support::SqlTypeMetadata* type = element->GetAsValueExpr()->GetMetadata())
            {
                return type;
            }
        }
    }
    if (!parent || parent == from)
    {
        return nullptr;
    }
    // Elements of the list win over the other side: col IN (?, 3) takes the type of 3, while col
    // IN (?, ?) finds no candidate and climbs to take that of col.
    if (AE_NT_COMPARISON == parentType || AE_NT_IN_PREDICATE == parentType)
    {
        return GetSiblingMetadata(parent, list);
    }
    return nullptr;
}

// Handles both halves of a clause. In CASE x WHEN ? THEN 1 the marker takes the type of x; in CASE
// x WHEN 1 THEN ? WHEN 2 THEN 'a' END it takes that of the second clause.
Support::SqlTypeMetadata* AEParameter::GetWhenClauseSiblingMetadata(AENode* clause, AENode* from)
{
    AENode* list = clause->GetParent();
    AENode* caseNode = list ? list->GetParent() : nullptr;
    if (!caseNode || AE_NT_SIMPLE_CASE != caseNode->GetNodeType())
    {
        ThrowInvalidAet(__LINE__);
    }
    AESimpleCase* simpleCase = caseNode->GetAsValueExpr()->GetAsSimpleCase();
    // A WHEN value, negated or not, is compared with the case operand.
    if (clause->GetChild(0) == from)
    {
        AEValueExpr* operand = simpleCase->GetCaseOperand();
        return AEUtils::IsDynamicParameter(operand) ? nullptr : operand->GetMetadata();
    }
    if (Support::SqlTypeMetadata* type = GetSiblingMetadata(list, clause))
    {
        return type;
    }
    // No other THEN result has a type: a THEN marker takes the ELSE's, as the result will.
    if (!simpleCase->HasElseClause())
    {
        return nullptr;
    }
    AEValueExpr* elseValue = simpleCase->GetElseClause();
    return AEUtils::IsDynamicParameter(elseValue) ? nullptr : elseValue->GetMetadata();
}

// Makes a new type rather than sharing the model, which stays with its owner. Length and octet
// length are not copied: callers set them, either widened by ApplyDefaultLengths or unchanged.
Support::AutoPtr<Support::SqlTypeMetadata> AEParameter::MakeTypeLike(const Support::SqlTypeMetadata& model)
{
    Support::AutoPtr<Support::SqlTypeMetadata> type(
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            model.GetSqlType(), model.IsUnsigned(), Support::TDW_BUFFER_OWNED));
    type->SetPrecision(model.GetPrecision());
    type->SetScale(model.GetScale());
    return type;
}

// Raises lengths to the configured defaults but never shortens them: with a character default of
// 255, a length of 10 becomes 255 and one of 1000 stays. With the switch off, or for other types,
// the length passes through as given.
void AEParameter::ApplyDefaultLengths(Support::SqlTypeMetadata& type, SQLULEN length, SQLULEN octetLength) const
{
    if (type.IsCharacterType())
    {
        if (m_applyDefaultLengths)
        {
            length = std::max<SQLULEN>(length, m_defaultCharLength);
            octetLength = std::max<SQLULEN>(octetLength, m_defaultCharLength);
        }
    }
    else if (type.IsWideCharacterType())
    {
        if (m_applyDefaultLengths)
        {
            length = std::max<SQLULEN>(length, m_defaultCharLength);
        }
        // Computed from the final length, so the octet length passed in is ignored for wide types.
        // With 2-byte code units, 255 characters give 510 bytes. This happens even when the
        // defaults are off.
        octetLength = length * Support::EncodingInfo::GetNumBytesInCodeUnit(type.GetEncoding());
    }
    else if (type.IsBinaryType() && m_applyDefaultLengths)
    {
        length = std::max<SQLULEN>(length, m_defaultBinaryLength);
        octetLength = std::max<SQLULEN>(octetLength, m_defaultBinaryLength);
    }
    type.SetLengthOrIntervalPrecision(length);
    type.SetOctetLength(octetLength);
}

void AEParameter::AdoptSiblingMetadata(const Support::SqlTypeMetadata& found)
{
    Support::AutoPtr<Support::SqlTypeMetadata> type = MakeTypeLike(found);
    ApplyDefaultLengths(*type, found.GetLengthOrIntervalPrecision(), found.GetOctetLength());
    AEValueExpr::SetMetadata(std::move(type));
}

// Types a marker that is itself a row value. One inside an expression, as in VALUES (? + 1), has
// the addition as its parent and is typed by its sibling instead.
void AEParameter::InitializeInsertParameter(AENode* row, AENode* insertNode)
{
    AEInsert* insert = insertNode->GetAsStatement()->GetAsInsert();
    unsigned int position = 0;
    while (position < row->GetChildCount() && row->GetChild(position) != this)
    {
        ++position;
    }
    if (position == row->GetChildCount())
    {
        ThrowLogicError(__LINE__);
    }
    // The value goes into the listed column at its position, else into the table's column there.
    AEValueList* listed = insert->GetInsertColumns();
    Support::SqlTypeMetadata* target = nullptr;
    SQLULEN length = 0;
    // For INSERT INTO t (b, a) VALUES (1, ?) the marker is at position 1 and takes its type and
    // nullability from a. Without a column list it would take them from the table's own column at
    // index 1.
    if (listed && listed->GetChildCount() > 0)
    {
        // More row values than listed columns ends in a logic error, not in a guessed type.
        if (position >= listed->GetChildCount())
        {
            ThrowLogicError(__LINE__);
        }
        AEColumn* column = listed->GetChild(position)->GetAsValueExpr()->GetAsColumn();
        target = column->GetMetadata();
        length = column->GetColumnSize();
        m_nullable = column->GetColumnMetadata()->m_nullable;
    }
    else
    {
        AETable* table = insert->GetLeftOperand();
        if (!table || position >= table->GetColumnCount())
        {
            ThrowLogicError(__LINE__);
        }
        DSI::IColumn* column = table->GetColumn(static_cast<std::uint16_t>(position));
        target = column->GetMetadata();
        length = column->GetColumnMetadata()->m_columnLength;
        m_nullable = column->GetColumnMetadata()->m_nullable;
    }
    Support::AutoPtr<Support::SqlTypeMetadata> type = MakeTypeLike(*target);
    if (type->IsIntervalType())
    {
        // An interval keeps its leading precision; only the octet length comes from the column size.
        type->SetLengthOrIntervalPrecision(target->GetLengthOrIntervalPrecision());
        type->SetOctetLength(length);
    }
    else
    {
        // The column size serves as both lengths; for wide characters the octet length is then
        // recalculated from the character count.
        ApplyDefaultLengths(*type, length, length);
    }
    AEValueExpr::SetMetadata(std::move(type));
}

// Copies the declared lengths as they are. Unlike a sibling's type, an expected argument type is
// not widened to the defaults.
void AEParameter::AdoptExpectedMetadata(const Support::SqlTypeMetadata& model)
{
    Support::AutoPtr<Support::SqlTypeMetadata> type = MakeTypeLike(model);
    type->SetLengthOrIntervalPrecision(model.GetLengthOrIntervalPrecision());
    type->SetOctetLength(model.GetOctetLength());
    AEValueExpr::SetMetadata(std::move(type));
}

// Finds the marker among the call's arguments by address, shifts its position to match the
// procedure's own parameter list, and takes type, direction, default flag and name from there.
void AEParameter::InitializeProcedureArgument(AENode* procedureNode)
{
    AEProcedure* procedure = procedureNode->GetAsRelationalExpr()->GetAsProcedure();
    if (!procedure->HasArguments())
    {
        ThrowLogicError(__LINE__);
    }
    AEValueList* arguments = procedure->GetArguments();
    unsigned int position = 0;
    while (position < arguments->GetChildCount() && arguments->GetChild(position) != this)
    {
        ++position;
    }
    if (position == arguments->GetChildCount())
    {
        ThrowLogicError(__LINE__);
    }
    DSIExtProcedure* called = procedure->GetProcedure();
    const bool callHasReturnValue = procedure->HasReturnValue();
    const bool procedureHasReturnValue = called->HasReturnValue();
    // A return-value marker on a procedure that returns nothing receives the call's status.
    if (callHasReturnValue && !procedureHasReturnValue && 0 == position)
    {
        AEValueExpr::SetMetadata(Support::AutoPtr<Support::SqlTypeMetadata>(
            Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
                SQL_INTEGER, false, Support::TDW_BUFFER_OWNED)));
        m_parameterType = DSI::DSI_PARAM_OUTPUT;
        return;
    }
    // Arguments and parameters are out of step by the return value only one of them has.
    if (callHasReturnValue && !procedureHasReturnValue)
    {
        // In {? = call p(?, ?)} with a p that returns nothing, the arguments at 1 and 2 map to
        // parameters 0 and 1. Position 0 has already returned above, so this can't go below zero.
        --position;
    }
    else if (!callHasReturnValue && procedureHasReturnValue)
    {
        // The procedure's entry 0 is its return value, which the call leaves out, so the first
        // argument maps to entry 1.
        ++position;
    }
    const std::vector<Support::SqlTypeMetadata*>& expected = procedure->GetExpectedArgMetadata();
    std::vector<DSIExtParameterMetadata>* parameters = called->GetParameters();
    // Both lists are indexed with the same shifted position, so it has to be valid in each before
    // either is read.
    if (position >= expected.size() || !expected[position] || !parameters || position >= parameters->size())
    {
        ThrowLogicError(__LINE__);
    }
    AdoptExpectedMetadata(*expected[position]);
    DSIExtParameterMetadata& description = (*parameters)[position];
    m_hasDefaultValue = description.HasDefaultValue();
    m_parameterType = description.GetParameterType();
    // An unnamed parameter leaves the marker's name and unnamed flag as they were.
    if (!description.IsUnnamed())
    {
        GetColumnMetadata()->m_name = description.GetName();
        GetColumnMetadata()->m_unnamed = false;
    }
}

void AEParameter::InitializeScalarFnArgument(AENode* function)
{
    AEScalarFn* scalarFn = function->GetAsValueExpr()->GetAsScalarFn();
    AEValueList* arguments = scalarFn->GetArguments();
    std::vector<Support::SqlTypeMetadata*>& expected = scalarFn->GetExpectedArgMetadata();
    const unsigned int count = arguments ? arguments->GetChildCount() : 0;
    for (unsigned int i = 0; i < count; ++i)
    {
        const AENode* argument = arguments->GetChild(i);
        // Matches by equivalence, not by address as the INSERT and procedure searches do, so the
        // first equivalent argument supplies the type.
        if (!argument || !argument->IsEquivalent(this))
        {
            continue;
        }
        if (i >= expected.size() || !expected[i])
        {
            // A matching argument without an expected type ends the search, and the call fails
            // with the logic error below. The function's expected types must therefore be filled
            // in before its markers are typed.
            break;
        }
        AdoptExpectedMetadata(*expected[i]);
        return;
    }
    ThrowLogicError(__LINE__);
}

} // namespace SQLEngine
} // namespace Orvex
