/*
 * Represents a stored procedure call and checks its arguments against the parameters the procedure
 * declares. Construction adopts the argument list, builds one expected type per parameter and then
 * validates the call; Validate depends on both earlier steps. Arguments can be taken out and put
 * back by a rewrite, and the accessors throw while they are missing. Column queries go to the
 * procedure's current result on each call, so nothing about the columns is stored in the node.
 */
#include "SQLEngine/AETree/Relational/AEProcedure.h"

#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "DSI/IResults.h"
#include "SQLEngine/AETree/AEInvalidAetException.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* PROCEDURE_SOURCE_PATH = "AETree/Relational/AEProcedure";

Support::orvex_wstring Decimal(long long number)
{
    return Support::orvex_wstring(std::to_string(number));
}

// A return value counts as output: it may not declare a default, and the argument matched to it
// must be a parameter marker.
bool IsOutput(DSI::DSIParameterType type)
{
    return type == DSI::DSI_PARAM_OUTPUT || type == DSI::DSI_PARAM_RETURN_VALUE;
}
} // namespace

AEProcedure::AEProcedure(Support::SharedPtr<DSIExtProcedure> procedure, Support::AutoPtr<AEValueList> arguments,
    bool hasReturnValue)
    : m_procedure(std::move(procedure)), m_hasReturnValue(hasReturnValue)
{
    if (arguments)
    {
        SetArguments(std::move(arguments));
    }
    // Validate takes the number of parameters from the vector filled here, so this step has to
    // come first.
    InitializeExpectedArgMetadata();
    Validate();
}

AEProcedure::AEProcedure(const AEProcedure& other)
    : AERelationalExpr(other), m_procedure(other.m_procedure), m_hasReturnValue(other.m_hasReturnValue)
{
    // A source whose arguments are taken out can still be copied; the copy then has none either.
    // Going through SetArguments makes this node the parent of the cloned list.
    if (other.m_arguments)
    {
        SetArguments(Support::AutoPtr<AEValueList>(static_cast<AEValueList*>(other.m_arguments->Clone())));
    }
    InitializeExpectedArgMetadata();
}

AEProcedure::~AEProcedure() = default;

void AEProcedure::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitProcedure(this);
}

AENode* AEProcedure::Clone() const
{
    return new AEProcedure(*this);
}

AENodeType AEProcedure::GetNodeType() const
{
    return AE_NT_PROCEDURE;
}

Support::orvex_wstring AEProcedure::GetLogString() const
{
    Support::orvex_wstring name;
    if (m_procedure)
    {
        m_procedure->GetProcedureName(name);
    }
    return Support::orvex_wstring("AEProcedure: " + name.GetAsUTF8());
}

unsigned int AEProcedure::GetChildCount() const
{
    return m_arguments ? 1 : 0;
}

AENode* AEProcedure::GetChild(unsigned int index)
{
    return const_cast<AENode*>(static_cast<const AEProcedure*>(this)->GetChild(index));
}

const AENode* AEProcedure::GetChild(unsigned int index) const
{
    if (index != 0)
    {
        SE_THROW_INVALID_ARG(PROCEDURE_SOURCE_PATH);
    }
    // GetChildCount is 0 in this state, so a loop bounded by it does not get here.
    if (!m_arguments)
    {
        SE_THROW_INVALID_OPR("GetChild", PROCEDURE_SOURCE_PATH);
    }
    return m_arguments.Get();
}

DSIExtProcedure* AEProcedure::GetProcedure() const
{
    if (!m_procedure)
    {
        SE_THROW_INVALID_OPR("GetProcedure", PROCEDURE_SOURCE_PATH);
    }
    return m_procedure.Get();
}

AEValueList* AEProcedure::GetArguments() const
{
    if (!m_arguments)
    {
        SE_THROW_INVALID_OPR("GetArguments", PROCEDURE_SOURCE_PATH);
    }
    return m_arguments.Get();
}

Support::AutoPtr<AEValueList> AEProcedure::TakeArguments()
{
    if (!m_arguments)
    {
        SE_THROW_INVALID_OPR("TakeArguments", PROCEDURE_SOURCE_PATH);
    }
    // Ownership passes to the caller and the node is left without a list, so GetArguments and
    // GetChild(0) throw until SetArguments supplies another.
    return Support::AutoPtr<AEValueList>(m_arguments.Detach());
}

void AEProcedure::SetArguments(Support::AutoPtr<AEValueList> arguments)
{
    if (!arguments)
    {
        SE_THROW_INVALID_ARG(PROCEDURE_SOURCE_PATH);
    }
    // An empty list may be replaced directly; one with entries has to leave through TakeArguments
    // first.
    if (HasArguments())
    {
        SE_THROW_INVALID_OPR("SetArguments", PROCEDURE_SOURCE_PATH);
    }
    m_arguments = std::move(arguments);
    m_arguments->SetParent(this);
}

bool AEProcedure::HasArguments() const
{
    return m_arguments && m_arguments->GetChildCount() > 0;
}

DSI::IResult* AEProcedure::GetCurrentResult()
{
    return GetProcedure()->GetResults()->GetCurrentResult();
}

// The caller passes its own line, so the exception points at the column query that failed rather
// than at this helper.
DSI::IColumns* AEProcedure::GetCurrentColumns(int line)
{
    DSI::IResult* result = GetCurrentResult();
    DSI::IColumns* columns = result ? result->GetSelectColumns() : nullptr;
    if (!columns)
    {
        throw AEInvalidAetException(AE_EK_INVALID_AET, SEErrorPlace(PROCEDURE_SOURCE_PATH, line));
    }
    return columns;
}

std::uint16_t AEProcedure::GetColumnCount()
{
    return GetCurrentColumns(__LINE__)->GetColumnCount();
}

DSI::IColumn* AEProcedure::GetColumn(std::uint16_t column)
{
    return GetCurrentColumns(__LINE__)->GetColumn(column);
}

// Builds the expected types in slots indexed by parameter number, whatever order the procedure
// lists its parameters in. Numbers are zero-based: three parameters must be numbered 0, 1 and 2,
// and a return value must take 0. A procedure without parameters leaves the vector empty.
void AEProcedure::InitializeExpectedArgMetadata()
{
    if (!m_procedure)
    {
        SE_THROW_INVALID_OPR("InitializeExpectedArgMetadata", PROCEDURE_SOURCE_PATH);
    }
    m_expectedArgMetadata.clear();
    std::vector<DSIExtParameterMetadata>* parameters = m_procedure->GetParameters();
    if (!parameters || parameters->empty())
    {
        return;
    }
    const std::size_t count = parameters->size();
    m_expectedArgMetadata.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        // The null entries mark numbers not yet seen; the duplicate check below relies on them.
        m_expectedArgMetadata.push_back(nullptr);
    }
    Support::SqlTypeMetadataFactory& factory = *Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance;
    for (DSIExtParameterMetadata& parameter : *parameters)
    {
        const DSI::DSIParameterType type = parameter.GetParameterType();
        const std::uint16_t number = parameter.GetParameterNumber();
        if (IsOutput(type) && parameter.HasDefaultValue())
        {
            throw SESqlErrorException(SESqlError(InvalidDefaultParam), {Decimal(number)});
        }
        // The holder frees the new metadata if one of the checks below throws; it is detached once
        // its slot is known to be free.
        Support::AutoPtr<Support::SqlTypeMetadata> expected(factory.CreateNewSqlTypeMetadata(
            parameter.GetSqlType(), parameter.IsUnsigned(), Support::TDW_BUFFER_OWNED));
        if (type == DSI::DSI_PARAM_RETURN_VALUE && number != 0)
        {
            throw SESqlErrorException(SESqlError(InvalidReturnValueIndex));
        }
        if (number >= count)
        {
            throw SESqlErrorException(SESqlError(InvalidParameterIndex), {Decimal(number)});
        }
        expected->SetPrecision(parameter.GetPrecision());
        expected->SetScale(parameter.GetScale());
        expected->SetLengthOrIntervalPrecision(static_cast<SQLULEN>(parameter.GetIntervalPrecision()));
        expected->SetEncoding(parameter.GetEncoding());
        // With as many slots as parameters, numbers in range and none repeated, no slot is still
        // null when the loop ends.
        if (m_expectedArgMetadata[number])
        {
            throw SESqlErrorException(SESqlError(DuplicateParameterIndex), {Decimal(number)});
        }
        m_expectedArgMetadata.Replace(number, expected.Detach());
    }
}

// Matching counts in Validate do not guarantee that a position exists. If procedure and call both
// have a return value but the call has no list, a procedure whose sole parameter is that return
// value gives 0 expected and 0 given, and position 0 is then refused here.
AENode* AEProcedure::GetArgumentAt(std::int32_t position) const
{
    if (!m_arguments || position < 0 || static_cast<unsigned int>(position) >= m_arguments->GetChildCount())
    {
        throw AEInvalidAetException(AE_EK_INVALID_AET, SEErrorPlace(PROCEDURE_SOURCE_PATH, __LINE__));
    }
    return m_arguments->GetChild(static_cast<unsigned int>(position));
}

void AEProcedure::Validate()
{
    DSIExtProcedure* procedure = GetProcedure();
    const bool procedureReturns = procedure->HasReturnValue();
    // Both counts leave out the return value, so the two sides may differ in having one. A
    // procedure with a return value and two parameters expects 3 - 1 = 2; a call with a
    // return-value argument and two others gives 3 - 1 = 2, and a call with just the two gives 2
    // as well.
    const std::int64_t expected =
        static_cast<std::int64_t>(m_expectedArgMetadata.size()) - (procedureReturns ? 1 : 0);
    const std::int64_t given =
        HasArguments() ? static_cast<std::int64_t>(m_arguments->GetChildCount()) - (m_hasReturnValue ? 1 : 0) : 0;
    if (given != expected)
    {
        Support::orvex_wstring name;
        procedure->GetProcedureName(name);
        throw SESqlErrorException(SESqlError(InvalidNumberProcedureParameters), {name, Decimal(expected), Decimal(given)});
    }

    // Where argument positions stand against parameter positions.
    const std::int32_t offset = (m_hasReturnValue && !procedureReturns) ? 1 : (procedureReturns && !m_hasReturnValue) ? -1 : 0;
    // With offset 1, argument 0 is the call's return value, which has no parameter, and parameter
    // 0 maps to argument 1. With offset -1, parameter 0 is the return value and parameter 1 maps
    // to argument 0. Positions follow the order of the parameter list, not the parameter numbers.
    if (std::vector<DSIExtParameterMetadata>* parameters = procedure->GetParameters())
    {
        for (std::size_t i = 0; i < parameters->size(); ++i)
        {
            DSIExtParameterMetadata& parameter = (*parameters)[i];
            const DSI::DSIParameterType type = parameter.GetParameterType();
            // The call has no argument for this parameter; looking one up at offset -1 would ask
            // for position -1 when it stands first.
            if (type == DSI::DSI_PARAM_RETURN_VALUE && !m_hasReturnValue)
            {
                continue;
            }
            const std::int32_t position = offset + static_cast<std::int32_t>(i);
            AENode* argument = GetArgumentAt(position);
            if (argument->GetNodeType() == AE_NT_PARAMETER)
            {
                const AEParameter* marker = argument->GetAsValueExpr()->GetAsParameter();
                // A marker may ask for the default value only where the parameter declares one;
                // output markers are exempt from this check.
                if (!IsOutput(marker->GetParameterType()) && marker->UseDefaultValue() && !parameter.HasDefaultValue())
                {
                    throw SESqlErrorException(SESqlError(DefaultSpecForNonDefaultParam), {Decimal(position + 1)});
                }
            }
            else if (IsOutput(type))
            {
                throw SESqlErrorException(SESqlError(InvalidOutputParameter), {Decimal(position)});
            }
        }
    }

    // The node exposes the columns of a single result, so a procedure with none or with several is
    // refused.
    if (procedure->GetResults()->GetResultsCount() != 1)
    {
        throw SESqlErrorException(SESqlError(InvalidNumberStoredProcedureResults));
    }
    AERelationalExpr::Validate();
}

} // namespace SQLEngine
} // namespace Orvex
