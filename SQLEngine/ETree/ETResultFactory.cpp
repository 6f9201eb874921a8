/*
 * Picks the factory that will run a statement and prepares the statement's parameters for each
 * execution. Create reads two connection properties, lets a visitor choose the subclass and hands
 * over what it made. Reset fixes the number of parameter sets, after which UpdateParameters serves
 * a subclass once per set: the first set is validated, bound and retyped, later ones only settle
 * their defaults and bind. The parameters belong to the data-engine context, not to the factory,
 * so flags, metadata and data set for one parameter set stay in place until the next one replaces
 * them.
 */
#include "SQLEngine/ETree/ETResultFactory.h"

#include "DSI/DSIException.h"
#include "DSI/DSITypeUtilities.h"
#include "DSI/IColumns.h"
#include "DSI/IParameterSource.h"
#include "DSI/IResult.h"
#include "DSI/IResults.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtDataEnginePropertyKey.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/ETResultFactoryHelper.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Value/ETParameter.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/AttributeData.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <limits>
#include <memory>
#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "ETree/ETResultFactory";

// Answers of SQL_PARAM_ARRAY_ROW_COUNTS and SQL_PARAM_ARRAY_SELECTS, where 2 means one row
// count, or one result set, for a whole parameter array.
const DSI::DSIConnPropertyKey PARAM_ARRAY_ROW_COUNTS = DSI::DSIConnPropertyKey(95);
const DSI::DSIConnPropertyKey PARAM_ARRAY_SELECTS = DSI::DSIConnPropertyKey(149);
const std::uint32_t FOR_WHOLE_ARRAY = 2;
// Whether every execution tree built is written to the tree log.
const DSIExtDataEnginePropertyKey LOG_EXECUTION_TREES = DSIExtDataEnginePropertyKey(8);

// The columns of a prepared query before anything ran: a result set without rows.
class MetadataOnlyResultSet : public DSI::IResult
{
public:
    explicit MetadataOnlyResultSet(Support::AutoPtr<DSI::IColumns>& columns) : m_columns(columns) {}

    void CloseCursor() override {}
    void SetDataNeeded(std::uint16_t, bool) override {}
    bool GetDataNeeded(std::uint16_t) override { return true; }

    // Move never reaches a row, so there is no cell to read and asking for one is a caller's
    // error.
    bool RetrieveData(std::uint16_t, Support::SqlData*, std::intptr_t, std::intptr_t) override
    {
        SE_THROW_INVALID_OPR("RetrieveData", SOURCE_PATH);
    }

    void MarkCell(std::uint16_t) override {}
    DSI::DSIResultType GetResultType() override { return DSI::RESULT_RESULT_SET; }
    bool HasRowCount() override { return false; }
    // The largest value stands for an unknown count, in step with HasRowCount answering false;
    // ETResultSet reads its row count by the same convention.
    std::uintptr_t GetRowCount() override { return std::numeric_limits<std::uintptr_t>::max(); }
    DSI::IColumns* GetSelectColumns() override { return m_columns.Get(); }
    void SetCursorType(DSI::DSICursorType) override {}
    void SetFetchRowsetSize(std::uintptr_t) override {}
    bool Move(DSI::DSIDirection, std::intptr_t) override { return false; }

private:
    Support::AutoPtr<DSI::IColumns> m_columns;
};

Support::orvex_wstring Decimal(std::size_t value)
{
    return Support::orvex_wstring(std::to_string(value));
}

// A return value is written like an output parameter.
DSI::DSIParameterType AsWritten(DSI::DSIParameterType type)
{
    return (DSI::DSI_PARAM_RETURN_VALUE == type) ? DSI::DSI_PARAM_OUTPUT : type;
}

// Types match when they are equal or when both belong to one family: character, wide character or
// binary. Two different numeric types therefore do not match, even if one could hold the values of
// the other.
bool AreSqlTypesCompatible(std::int16_t sourceType, std::int16_t parameterType)
{
    Support::SqlDataTypeUtilities& types = *Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance;
    return (sourceType == parameterType)
        || (types.IsCharacterType(parameterType) && types.IsCharacterType(sourceType))
        || (types.IsWideCharacterType(parameterType) && types.IsWideCharacterType(sourceType))
        || (types.IsBinaryType(parameterType) && types.IsBinaryType(sourceType));
}

// The first piece pushed for the parameter, or null when nothing was pushed for it.
const PushedParamData* FirstPushedPiece(const ETResultFactory::PushedParameters* pushed, std::uint16_t number)
{
    if (nullptr == pushed)
    {
        return nullptr;
    }
    const auto found = pushed->find(number);
    // The end test has to come first, since the entry may be read only when the number is in the
    // map. An entry with an empty list counts as nothing pushed. The result points into the
    // caller's map and is good only while that map stays unchanged.
    return ((pushed->end() == found) || found->second.empty()) ? nullptr : &found->second.front();
}

bool IsForWholeArray(DSIExtExecutorContext* context, DSI::DSIConnPropertyKey key)
{
    // Any answer other than 2 gives false.
    return FOR_WHOLE_ARRAY == context->GetDataEngineContext()->GetProperty(key)->GetUInt32Value();
}

} // namespace

Support::AutoPtr<ETResultFactory> ETResultFactory::Create(AEStatement* statement, DSIExtExecutorContext* context)
{
    if ((nullptr == statement) || (nullptr == context))
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    const bool summedRowCounts = IsForWholeArray(context, PARAM_ARRAY_ROW_COUNTS);
    const bool batchedSelects = IsForWholeArray(context, PARAM_ARRAY_SELECTS);
    ETResultFactoryHelper helper(context, summedRowCounts, batchedSelects);
    // Statements that cannot run throw out of this call. A node that is no statement returns
    // normally but leaves the helper empty, which the null test below turns into a logic error.
    statement->AcceptVisitor(helper);
    Support::AutoPtr<ETResultFactory> factory = helper.TakeFactory();
    if (factory.IsNull())
    {
        throw SELogicErrorException(SE_EK_LOGIC_ERROR, SEErrorPlace(SOURCE_PATH, __LINE__));
    }
    return factory;
}

Support::AutoPtr<DSI::IResult> ETResultFactory::CreateMetadataOnlyResultSet(Support::AutoPtr<DSI::IColumns> columns)
{
    if (columns.IsNull())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return Support::AutoPtr<DSI::IResult>(new MetadataOnlyResultSet(columns));
}

// The batched-selects flag is checked but not stored: when property 149 answers 2 it arrives here
// as true and construction fails. A null context is refused at this point because the other
// methods use m_context without testing it. The set count stays 0 until Reset.
ETResultFactory::ETResultFactory(DSIExtExecutorContext* context, bool summedRowCounts, bool batchedSelects)
    : m_context(context), m_summedRowCounts(summedRowCounts)
{
    if (batchedSelects || (nullptr == context))
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

void ETResultFactory::ExecuteCurrentParameterSet(
    const std::vector<DSI::IParameterSource*>&, const std::vector<DSI::IParameterSource*>&, const PushedParameters*)
{
    SE_THROW_INVALID_OPR("ExecuteCurrentParameterSet", SOURCE_PATH);
}

void ETResultFactory::LogETree(ETNode* node) const
{
    const Support::orvex_wstring* setting =
        m_context->GetDataEngineContext()->GetProperty(LOG_EXECUTION_TREES)->GetWStringValue();
    // A property without a string value counts as logging switched off. The property is read on
    // each call, not remembered.
    if ((nullptr == setting) || !setting->IsEqual(Support::orvex_wstring("Y"), true))
    {
        return;
    }
    ETTreeLog log(Support::orvex_wstring("ETree.log"));
    const std::string header = "ETree " + std::string(58, '=');
    log.LogTrace("Orvex::SQLEngine", "ETResult", "LogETree", "%s", header.c_str());
    log.DumpToLog(node);
}

Support::orvex_wstring ETResultFactory::GetETreeLog()
{
    SE_THROW_INVALID_OPR("GetETreeLog", SOURCE_PATH);
}

Support::AutoPtr<DSI::IResults> ETResultFactory::GetResults()
{
    SE_THROW_INVALID_OPR("GetResults", SOURCE_PATH);
}

// Only the count is kept here; the second argument has no effect in this base form.
void ETResultFactory::Reset(std::size_t parameterSetCount, bool)
{
    if (0 == parameterSetCount)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    m_parameterSetCount = parameterSetCount;
}

bool ETResultFactory::HasParameters() const
{
    return !m_context->GetDataEngineContext()->GetNonDefaultParameters().empty();
}

// Throws instead of returning null, so callers use the result without a test. This is also where a
// parameter that has no source at all is noticed.
DSI::IParameterSource* ETResultFactory::GetParameterSource(
    const std::vector<DSI::IParameterSource*>& sources, std::uint16_t number)
{
    for (DSI::IParameterSource* source : sources)
    {
        if (number == source->GetParameterNumber())
        {
            return source;
        }
    }
    SE_THROW_INVALID_ARG(SOURCE_PATH);
}

void ETResultFactory::UpdateParameters(const std::vector<DSI::IParameterSource*>& inputs,
    const std::vector<DSI::IParameterSource*>& outputs, const PushedParameters* pushed, bool first)
{
    // The order matters for the first set. Validation compares the sources with the types the
    // parameters had before, so it must run before UpdateAEParameters replaces metadata for
    // changed bindings. The trees come last, because the expressions above a parameter are
    // recomputed from its new metadata.
    if (first)
    {
        ValidateParameterTypes(inputs, outputs);
        UpdateAEParameters(inputs, outputs, pushed, true);
        UpdateAETrees();
    }
    else
    {
        // Directions and SQL types are not compared again, and with `first` false the metadata
        // stays as the first set left it, so the trees need no retyping. Defaults are settled
        // before binding in both branches.
        CheckAndResetDefaultParameters(inputs, outputs, m_context->GetDataEngineContext()->GetNonDefaultParameters());
        UpdateAEParameters(inputs, outputs, pushed, false);
    }
}

// No execution tree is kept at this level, so default flags then reach the algebraic parameter
// alone.
ETParameter* ETResultFactory::FindMaterializedParameter(std::uint16_t)
{
    return nullptr;
}

// Numbers start at 1, so number 1 lands at position 0. Parameters registered as 3, 1 give a list
// of three: number 3 grows it to size 3 and fills position 2, number 1 fills position 0, and
// position 1 stays null. If a number occurs twice, the later parameter wins.
std::vector<AEParameter*> ETResultFactory::IndexByNumber(const std::vector<AEParameter*>& parameters)
{
    // Markers may be registered out of number order, so the list is not indexed directly.
    std::vector<AEParameter*> byNumber;
    for (AEParameter* parameter : parameters)
    {
        const std::size_t position = std::size_t(parameter->GetIndex()) - 1;
        if (position >= byNumber.size())
        {
            byNumber.resize(position + 1, nullptr);
        }
        byNumber[position] = parameter;
    }
    return byNumber;
}

AEParameter* ETResultFactory::ParameterNumbered(
    const std::vector<AEParameter*>& byNumber, std::uint16_t number, std::size_t parameterCount)
{
    // For number 0 the subtraction wraps to the largest size_t, so 0 is tested by itself. The
    // element is read only once its position is known to be in range. Zero, a number past the end
    // and a gap all give the same error, which carries the count of parameters and not the
    // offending number.
    const std::size_t position = std::size_t(number) - 1;
    if ((0 == number) || (position >= byNumber.size()) || (nullptr == byNumber[position]))
    {
        throw SESqlErrorException(SESqlError(InvalidNumberParameters), {Decimal(parameterCount)});
    }
    return byNumber[position];
}

// Goes by the sources, not the parameters, so a parameter that no source names passes unnoticed
// here and fails later in GetParameterSource.
void ETResultFactory::ValidateParameterTypes(
    const std::vector<DSI::IParameterSource*>& inputs, const std::vector<DSI::IParameterSource*>& outputs)
{
    const std::vector<AEParameter*>& parameters = m_context->GetDataEngineContext()->GetNonDefaultParameters();
    const std::vector<AEParameter*> byNumber = IndexByNumber(parameters);
    for (const std::vector<DSI::IParameterSource*>* sources : {&inputs, &outputs})
    {
        for (DSI::IParameterSource* source : *sources)
        {
            ValidateParameterType(source, ParameterNumbered(byNumber, source->GetParameterNumber(), parameters.size()));
        }
    }
}

// With the return value read as output, an output source fits a return-value parameter. An
// input/output source for an output parameter skips the direction test and goes on to the SQL
// types. The same source for a return value is tested, and fails because input/output differs from
// output.
void ETResultFactory::ValidateParameterType(DSI::IParameterSource* source, AEParameter* parameter)
{
    const DSI::DSIParameterType parameterType = AsWritten(parameter->GetParameterType());
    const DSI::DSIParameterType sourceType = AsWritten(source->GetParameterType());
    // An input/output buffer serves an output parameter as well; a return value it cannot be.
    const bool checkType = (DSI::DSI_PARAM_INPUT_OUTPUT != sourceType)
        || (DSI::DSI_PARAM_RETURN_VALUE == parameter->GetParameterType());

    // Settled before the tests below, so an unusable request for a default is reported ahead of a
    // mismatch in direction or type.
    CheckAndResetDefaultParameter(source, parameter);

    if (checkType && (sourceType != parameterType))
    {
        throw DSI::DSIException(Support::DIAG_HY105, Support::orvex_wstring(L"IncompatibleParameterTypes"),
            {Decimal(source->GetParameterNumber())});
    }
    // SQL types are compared only for parameters that get written. An input ends here; if its
    // binding changed, UpdateAEParameters gives the parameter the source's type instead.
    if (DSI::DSI_PARAM_INPUT == parameterType)
    {
        return;
    }
    const Support::SqlTypeMetadata* metadata = parameter->GetMetadata();
    if (!AreSqlTypesCompatible(source->GetSqlType(), metadata->GetSqlType()))
    {
        Support::orvex_wstring sourceTypeName;
        DSI::DSITypeUtilities::GetDefaultTypeName(source->GetSqlType(), sourceTypeName);
        throw DSI::DSIException(Support::DIAG_HY000, Support::orvex_wstring(L"IncompatibleParameterSqlTypes"),
            {Decimal(source->GetParameterNumber()), sourceTypeName, metadata->GetTypeName()});
    }
}

void ETResultFactory::CheckAndResetDefaultParameters(const std::vector<DSI::IParameterSource*>& inputs,
    const std::vector<DSI::IParameterSource*>& outputs, const std::vector<AEParameter*>& parameters)
{
    const std::vector<AEParameter*> byNumber = IndexByNumber(parameters);
    for (const std::vector<DSI::IParameterSource*>* sources : {&inputs, &outputs})
    {
        for (DSI::IParameterSource* source : *sources)
        {
            CheckAndResetDefaultParameter(
                source, ParameterNumbered(byNumber, source->GetParameterNumber(), parameters.size()));
        }
    }
}

// Decides whether this set takes the parameter's default and records it on the algebraic parameter
// and, if one is kept, on its execution-tree counterpart. It throws before changing either of them
// when the default cannot be used.
void ETResultFactory::CheckAndResetDefaultParameter(DSI::IParameterSource* source, AEParameter* parameter)
{
    const DSI::DSIParameterType type = parameter->GetParameterType();
    // An input/output parameter can have a source in both lists. Inputs are walked first, so a
    // default requested there has already set the flag when the output source is looked at, and
    // the second test keeps that visit from clearing it.
    const bool asksForDefault = source->IsInputDefaultValue()
        || ((DSI::DSI_PARAM_INPUT_OUTPUT == type) && parameter->UseDefaultValue());
    // The position in the messages counts from 0: parameter number 3 is reported as 2.
    const Support::orvex_wstring position = Decimal(std::size_t(parameter->GetIndex()) - 1);
    if (!asksForDefault)
    {
        // An input that took its default in an earlier set may bring a value in this one, so the
        // flag has to be taken back.
        parameter->SetUseDefaultValue(false);
    }
    else if (DSI::DSI_PARAM_OUTPUT == type)
    {
        throw SESqlErrorException(SESqlError(InvalidDefaultParam), {position});
    }
    else if (!parameter->HasDefaultValue())
    {
        throw SESqlErrorException(SESqlError(DefaultSpecForNonDefaultParam), {position});
    }
    else
    {
        parameter->SetUseDefaultValue(true);
    }
    // A tree kept across sets has its own flag, which must follow the algebraic one; otherwise it
    // would go on with the choice of the previous set.
    ETParameter* materialized = FindMaterializedParameter(parameter->GetIndex());
    if (nullptr != materialized)
    {
        materialized->SetIsDefaultValue(asksForDefault);
    }
}

// Goes by the parameters, so each one must find a source in the list for its direction. An
// input/output parameter passes through both blocks: its value comes from the inputs, its
// destination from the outputs.
void ETResultFactory::UpdateAEParameters(const std::vector<DSI::IParameterSource*>& inputs,
    const std::vector<DSI::IParameterSource*>& outputs, const PushedParameters* pushed, bool first)
{
    for (AEParameter* parameter : m_context->GetDataEngineContext()->GetNonDefaultParameters())
    {
        const DSI::DSIParameterType type = parameter->GetParameterType();
        const std::uint16_t number = parameter->GetIndex();
        if ((DSI::DSI_PARAM_INPUT == type) || (DSI::DSI_PARAM_INPUT_OUTPUT == type))
        {
            DSI::IParameterSource* source = GetParameterSource(inputs, number);
            if (first && source->HasBindingChanged())
            {
                UpdateParameterMetadata(source, parameter);
            }
            // When the default is requested, the input data is left alone; the flag set by
            // CheckAndResetDefaultParameter marks the choice.
            if (!source->IsInputDefaultValue())
            {
                const PushedParamData* piece = FirstPushedPiece(pushed, number);
                // Pushed data takes precedence over the bound source, even over one that reports
                // null. Without a pushed piece, a null is bound as a null pointer of length 0.
                if (nullptr != piece)
                {
                    parameter->SetInputData(piece->m_data.get(), piece->m_length);
                }
                else if (source->IsNull())
                {
                    parameter->SetInputData(nullptr, 0);
                }
                else
                {
                    std::uint32_t length = 0;
                    const void* data = source->GetInputData(length);
                    parameter->SetInputData(data, length);
                }
            }
        }
        if ((DSI::DSI_PARAM_OUTPUT == type) || (DSI::DSI_PARAM_INPUT_OUTPUT == type)
            || (DSI::DSI_PARAM_RETURN_VALUE == type))
        {
            DSI::IParameterSource* source = GetParameterSource(outputs, number);
            // An input/output parameter has already taken its metadata from the input source, and
            // a return value keeps its own, so only a pure output is retyped here.
            if ((DSI::DSI_PARAM_OUTPUT == type) && first && source->HasBindingChanged())
            {
                UpdateParameterMetadata(source, parameter);
            }
            parameter->SetOutputData(source->GetSqlDataForOutput());
        }
    }
}

void ETResultFactory::UpdateAETrees()
{
    DSIExtDataEngineContext* context = m_context->GetDataEngineContext().Get();
    for (AEParameter* parameter : context->GetParameters())
    {
        // Climbs from the parameter towards the root. A value list is stepped over without
        // recomputing anything, so an expression around the list is still reached. The climb ends
        // at the first other node that is no value expression, or whose metadata did not change,
        // since nothing above it can then be affected.
        AENode* node = parameter->GetParent();
        while (nullptr != node)
        {
            if (AE_NT_VALUE_LIST != node->GetNodeType())
            {
                if (!node->IsValueExpr() || !node->GetAsValueExpr()->UpdateMetadata(context))
                {
                    break;
                }
            }
            node = node->GetParent();
        }
    }
}

void ETResultFactory::UpdateParameterMetadata(DSI::IParameterSource* source, AEParameter* parameter)
{
    // The unique_ptr holds the new metadata while it is filled in, so an exception from one of the
    // setters does not leak it.
    std::unique_ptr<Support::SqlTypeMetadata> metadata(
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            source->GetSqlType(), source->IsUnsigned(), Support::TDW_BUFFER_OWNED));
    metadata->SetLengthOrIntervalPrecision(source->GetLength());
    metadata->SetPrecision(source->GetPrecision());
    metadata->SetScale(source->GetScale());
    parameter->SetMetadata(metadata.get());
    // From here on the parameter owns the metadata. Letting go only after SetMetadata has returned
    // keeps the object owned if that call throws.
    metadata.release();
}

// Kept out of the CheckStatement template so that the header needs neither the error macro nor
// SOURCE_PATH.
void ETResultFactory::ThrowNullStatement()
{
    SE_THROW_INVALID_ARG(SOURCE_PATH);
}

void ETResultFactory::SetDataNeededAll(AEStatement* statement)
{
    m_context->GetDataEngineContext()->SetDataNeededAll(statement);
}

// Gives the whole list the same answer; an empty list changes nothing.
void ETResultFactory::SetParameterVariabilty(const std::vector<AEParameter*>& parameters, bool value)
{
    for (AEParameter* parameter : parameters)
    {
        parameter->SetValueVariesDuringExecution(value);
    }
}

} // namespace SQLEngine
} // namespace Orvex
